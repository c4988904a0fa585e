/*
 * Exercises the command shell three ways: the word splitter and file picker called directly, a
 * Session fed lines that writes to a string stream, and the built executable run as a child
 * process whose combined output and exit code are checked. The HostShell fixture's script helper
 * runs all its lines in one Session and stops at the first refusal. TearDown clears what commands
 * leave behind, so that applications, queued answers and clipboard text from one test do not reach
 * the next. Tests that write design files, scripts or pictures put them in the working folder.
 */
#include "host/shell_session.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <boost/filesystem.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/application.h"
#include "host/clipboard.h"
#include "host/completion_bar.h"
#include "host/console.h"
#include "host/file_list.h"
#include "host/fixture/design_builder.h"
#include "host/model_ref.h"
#include "host/paths.h"
#include "host/view_display.h"
#include "host/views.h"
#include "host/messages.h"
#include "host/text.h"

namespace {

using ::testing::HasSubstr;

TEST(HostShellWords, SplitsAtBlanksAndKeepsQuotedTextWhole) {
  // Runs of blanks collapse, a quoted "a b" stays one word with its quotes removed, and the
  // trailing blank adds no empty word.
  EXPECT_THAT(host::shell::splitWords(L"  type 2 1 \"a b\"  c "),
              ::testing::ElementsAre(L"type", L"2", L"1", L"a b", L"c"));
  // Inside quotes a backslash before a quote gives a literal quote, so the second word read is dit
  // "oui".
  EXPECT_THAT(host::shell::splitWords(L"echo \"dit \\\"oui\\\"\""), ::testing::ElementsAre(L"echo", L"dit \"oui\""));
  // A line of blanks only yields no words at all, not one empty word.
  EXPECT_TRUE(host::shell::splitWords(L"   ").empty());
}

class HostShell : public ::testing::Test {
 protected:
  // Runs after every HostShell test, a failing one included, so state left by its commands is
  // cleared before the next test.
  void TearDown() override {
    host::application::unloadAll();
    host::messages::clearAnswers();
    host::file_list::clearAnswers();
    host::clipboard::clear();
  }
  // Runs lines until one fails; the output, and the failing line's error after "!".
  std::string script(const std::vector<std::wstring>& lines) {
    std::ostringstream out;
    // One Session for every line, so that what a line sets up, a loaded application or a queued
    // answer, is there for the lines after it.
    host::shell::Session session(out);
    for (const auto& line : lines) {
      std::wstring error;
      // A refused line ends the run: later lines never execute, so each expected error is the one
      // from the first line that fails.
      if (!session.run(line, error)) {
        out << "! " << host::text::toUtf8(error) << '\n';
        break;
      }
    }
    return out.str();
  }
};

TEST_F(HostShell, DrivesAnApplicationAndPrintsMessagesWithTheirMode) {
  // The comment line and the empty line must be accepted, since a refusal would stop the script
  // and none of the later outputs would appear; the plugin is loaded twice on purpose to produce
  // the reload event.
  const std::string out = script({L"# a comment", L"", L"load " + host::text::fromUtf8(TEST_PLUGIN_PATH),
                                  L"test hello monde", L"toggle 1 3", L"show 1", L"answer yes", L"clipboard set abc",
                                  L"clipboard", L"test tool", L"point 1 5 6", L"default", L"at-pump press 1 5",
                                  L"test pump", L"load " + host::text::fromUtf8(TEST_PLUGIN_PATH), L"unload testplugin",
                                  L"apps"});
  EXPECT_THAT(out, HasSubstr("[mode 4] event: hello monde\n"));
  EXPECT_THAT(out, HasSubstr("toggleButton 3 « Bascule » = « 1 »"));
  // The row of list 3 has a blank before "|", where 300 shows "*" on selected rows.
  EXPECT_THAT(out, HasSubstr("    0 | b {2} | 10 | [0]\n"));
  EXPECT_THAT(out, HasSubstr("[presse-papier] abc\n"));
  EXPECT_THAT(out, HasSubstr("[outil] Outil d'essai > Donner un point\n"));
  EXPECT_THAT(out, HasSubstr("[mode 4] event: first point 5\n"));
  EXPECT_THAT(out, HasSubstr("[outil] commande par défaut\n"));
  // The press queued by at-pump is carried out between the first and the second pump event the
  // application sees, not when the at-pump line runs.
  EXPECT_THAT(out, HasSubstr("[mode 4] event: pump 0\n[mode 4] event: activate 5 value 7 toggle 1\n[mode 4] event: pump 1\n"));
  // The second load of the same plugin gives a reload, and the unload is followed by the dialog's
  // destruction.
  EXPECT_THAT(out, HasSubstr("[mode 4] event: reload\n[mode 4] event: unload 1\n[mode 4] event: dialog destroy\n"));
  // After unload, the apps listing no longer names the application.
  EXPECT_THAT(out, ::testing::Not(HasSubstr("TESTPLUGIN")));
  // The answer queued by "answer yes" was never asked for, so it is still pending when the test
  // ends; TearDown clears it.
  EXPECT_EQ(host::messages::pendingAnswers(), 1u);
}

// A live session prints each output as it is recorded, in the order shown, and flushes it: a
// program reading the shell follows a long command; without live printing, the outputs come
// after the command, each kind in turn.
TEST_F(HostShell, PrintsEachOutputAsItIsShownWhenLive) {
  // Counts sync calls, which a flush of the ostream makes, to check that live output is flushed
  // after each record.
  struct Tampon : std::stringbuf {
    int synchronisations = 0;
    int sync() override {
      ++synchronisations;
      return std::stringbuf::sync();
    }
  };
  // Records six outputs of three kinds, interleaved: two messages, three progress-bar events and
  // one two-line console print.
  const auto montrer = [] {
    host::messages::messageList(L"un");
    const int barre = host::completion_bar::open(L"Barre");
    host::completion_bar::update(barre, L"plan A", 50);
    host::console::print(L"ligne 1\nligne 2");
    host::messages::messageList(L"deux");
    host::completion_bar::close(barre);
  };
  // Live order is call order, and the console text is split at its line break into two prefixed
  // lines.
  const std::string dansLOrdre =
      "[mode 4] un\n[barre] ouverte : Barre\n[barre] 50 % plan A\n[console] ligne 1\n[console] ligne 2\n"
      "[mode 4] deux\n[barre] fermée\n";
  {
    Tampon tampon;
    std::ostream out(&tampon);
    // The true argument makes the session live, so outputs are printed while they are recorded,
    // with no command running.
    host::shell::Session session(out, true);
    montrer();
    EXPECT_EQ(tampon.str(), dansLOrdre);  // before any command ends
    // One flush per recorded output: 2 messages + 3 bar events + 1 console print gives 6, the
    // two-line print counting once.
    EXPECT_EQ(tampon.synchronisations, 6);
    std::wstring error;
    ASSERT_TRUE(session.run(L"echo fin", error));
    // Outputs already printed live are not repeated when the command ends; only echo's own output
    // is added.
    EXPECT_EQ(tampon.str(), dansLOrdre + "fin\n");  // nothing printed twice
  }
  std::ostringstream out;
  host::shell::Session session(out);
  montrer();
  // Without the live flag nothing is printed until outputs are flushed.
  EXPECT_EQ(out.str(), "");
  session.flushOutputs();
  // A flush groups the outputs by kind, messages then bar then console, each kind in the order it
  // was recorded.
  EXPECT_EQ(out.str(),
            "[mode 4] un\n[mode 4] deux\n[barre] ouverte : Barre\n[barre] 50 % plan A\n[barre] fermée\n"
            "[console] ligne 1\n[console] ligne 2\n");
}

TEST_F(HostShell, AFailingCommandSaysWhy) {
  const struct {
    std::vector<std::wstring> lines;
    const char* error;
  } cases[] = {
      {{L"frobnicate"}, "! commande inconnue : frobnicate"},
      {{L"show 9"}, "! le dialogue 9 n'est pas ouvert"},
      {{L"load " + host::text::fromUtf8(TEST_PLUGIN_PATH), L"press 1 42"}, "! pas d'élément pushButton ou toggleButton 42 dans le dialogue 1"},
      {{L"load " + host::text::fromUtf8(TEST_PLUGIN_PATH), L"select 1 6 7"}, "! ligne 7 absente de la liste 6"},
      {{L"reset"}, "! aucun outil ne prend de remise à zéro"},
      {{L"clock 2026-02-30 10:00:00"}, "! date invalide"},
      {{L"point 0 x 1"}, "! usage : point VUE X Y [Z]"},
  };
  // Each case runs in a fresh Session from script; unloadAll runs between cases because TearDown
  // runs only once, after the whole loop.
  for (const auto& c : cases) {
    EXPECT_THAT(script(c.lines), HasSubstr(c.error));
    host::application::unloadAll();
  }
}

TEST_F(HostShell, SelectsEveryRowOfAListWithAll) {
  const std::string out = script({L"load " + host::text::fromUtf8(TEST_PLUGIN_PATH), L"select 1 6 ALL", L"show 1"});
  // ALL marks each of the three rows of list 6 as selected, shown by "*" after the row index.
  EXPECT_THAT(out, HasSubstr("    0*| b {2} | 10 | [0]\n    1*| c | 9 | [1]\n    2*| a | 8 | [2]\n"));
}

TEST_F(HostShell, APickedFolderIsAFullPath) {
  // The three pick lines queue three answers: a relative folder, an absolute one and a cancel.
  script({L"pick sous/Dossier", L"pick /un/autre", L"pick cancel"});
  const std::wstring ici = host::paths::fromNative(boost::filesystem::current_path());
  // Each edit call takes the next queued answer in order; the relative folder comes back joined to
  // the working folder.
  EXPECT_EQ(host::file_list::edit(L"", L"", 0).paths, std::vector<std::wstring>{ici + L"/sous/Dossier"});
  EXPECT_EQ(host::file_list::edit(L"", L"", 0).paths, std::vector<std::wstring>{L"/un/autre"});
  EXPECT_EQ(host::file_list::edit(L"", L"", 0).action, host::file_list::actionCancel);
}

TEST_F(HostShell, ListsTheReferencesOfTheActiveModel) {
  host::fixture::DesignBuilder plan;
  plan.add(host::fixture::line({0, 0, 0}, {1000, 0, 0}));
  // The plan file is written first, since the work file attaches it by name as reference VUE1.
  ASSERT_TRUE(plan.save(L"shell_ref_plan.dgn"));
  host::fixture::DesignBuilder travail;
  host::ReferenceAttachment a;
  a.logicalName = L"VUE1";
  a.fileName = L"shell_ref_plan.dgn";
  travail.reference(a);
  ASSERT_TRUE(travail.save(L"shell_ref_travail.dgn"));
  const std::string out = script({L"references", L"design shell_ref_travail.dgn", L"references"});
  // find equals rfind only when "référence" appears at most once; with the find below succeeding,
  // the first references line printed none.
  EXPECT_EQ(out.find("référence"), out.rfind("référence"));  // none before the design file opens
  const auto ligne = out.find("référence VUE1 ");
  ASSERT_NE(ligne, std::string::npos) << out;
  // The VUE1 line ends with the attached file's name.
  EXPECT_THAT(out.substr(ligne, out.find('\n', ligne) - ligne), ::testing::EndsWith("shell_ref_plan.dgn"));
  host::resetModels();
}

TEST_F(HostShell, OpensTheActiveDesignFileAndWritesAViewAsAPicture) {
  host::fixture::DesignBuilder plan;
  const auto id = plan.add(host::fixture::line({0, 0, 0}, {4000, 2000, 0}));
  ASSERT_TRUE(plan.save(L"shell_plan.dgn"));
  // Views and display are reset so that settings left by earlier tests do not change the fitted
  // area checked below.
  host::views::reset();
  host::views::resetDisplay();
  // The file was saved under a lower-case name and is opened by an upper-case one; the fitted view
  // below shows the open went through.
  const std::string out = script({L"design SHELL_PLAN.DGN", L"view 2 on", L"area 2 0 0 10 10", L"fit 2", L"views",
                                  L"svg 2 vue2.svg", L"svg 3 vue3.svg"});
  // Fitted to the line, grown to the views' shape.
  EXPECT_THAT(out, HasSubstr("vue 2 : 0.000000 -500.000000 4000.000000 2500.000000\n"));
  // View 3 was never turned on, so its svg line is refused and ends the script.
  EXPECT_THAT(out, HasSubstr("! la vue 3 n'est pas ouverte"));
  std::ifstream in("vue2.svg");
  const std::string picture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The picture tags the line's element with the id the builder returned for it.
  EXPECT_THAT(picture, HasSubstr("data-id=\"" + std::to_string(id) + "\""));
  // Fresh scripts: a missing design file and a view number outside 1 to 8 are each refused.
  EXPECT_THAT(script({L"design absent.dgn"}), HasSubstr("! ouverture impossible de absent.dgn"));
  EXPECT_THAT(script({L"view 9 on"}), HasSubstr("! numéro de vue hors de 1 à 8 : 9"));
  host::resetModels();
  host::views::resetDisplay();
}

int runShellCommand(const std::string& commandLine, std::string& output) {
  // Standard error is merged into the pipe, so error messages are part of the output the tests
  // search.
  const std::string command = commandLine + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  // A child stopped by a signal has no exit code and gives -1, apart from any real exit code 0 to
  // 255.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runShell(const std::string& arguments, std::string& output) {
  // The arguments go through the system shell, so single quotes keep each -c command as one
  // argument.
  return runShellCommand(std::string(CADHOST_SHELL_PATH) + " " + arguments, output);
}

TEST_F(HostShell, TheExecutableStopsAScriptAtItsFirstFailureWithANonZeroExit) {
  {
    // The inner scope closes both streams, so the files are complete on disk before the executable
    // reads them.
    std::ofstream cfg("shell.cfg");
    cfg << "# configuration\nGREETING=bonjour\n";
    std::ofstream s("shell.script");
    s << "# start\ntest hello\nshow 1\nunknown words here\necho never\n";
  }
  std::string out;
  EXPECT_EQ(runShell("--cfg-file shell.cfg --load " + std::string(TEST_PLUGIN_PATH) + " shell.script", out), 1);
  // "test hello" with no further word gives "hello " with a trailing blank, unlike "hello monde"
  // earlier.
  EXPECT_THAT(out, HasSubstr("[mode 4] event: hello \n"));
  EXPECT_THAT(out, HasSubstr("shell.script, ligne 4 : commande inconnue : unknown words here"));
  EXPECT_THAT(out, ::testing::Not(HasSubstr("never")));
  // The run unloads its applications at exit even when the script failed.
  EXPECT_THAT(out, HasSubstr("[mode 4] event: unload 2"));  // applications unloaded at exit

  out.clear();
  // Exit 0: this command is not a failure, and the application, unloaded by a command it queued,
  // is gone from the apps listing.
  EXPECT_EQ(runShell("--load " + std::string(TEST_PLUGIN_PATH) + " -c 'test fail' -c 'apps'", out), 0);
  EXPECT_THAT(out, HasSubstr("[mode 4] event: unload 1"));
  EXPECT_THAT(out, ::testing::Not(HasSubstr("TESTPLUGIN")));  // unloaded by its own queued command

  // Each -c is a line of its own: the failing one is named by its place.
  out.clear();
  // Lines are counted across the -c options: the third fails, exit is 1, the fourth never runs.
  EXPECT_EQ(runShell("-c 'echo un' -c 'echo deux' -c 'inconnue'  -c 'echo jamais'", out), 1);
  EXPECT_THAT(out, HasSubstr("-c, ligne 3 : commande inconnue : inconnue"));
  EXPECT_THAT(out, ::testing::Not(HasSubstr("jamais")));

  out.clear();
  // A --cfg value without "=" is refused with exit 1.
  EXPECT_EQ(runShell("--cfg NOVALUE", out), 1);
  EXPECT_THAT(out, HasSubstr("--cfg attend NOM=VALEUR"));
  out.clear();
  // A library that cannot be loaded gives exit 1.
  EXPECT_EQ(runShell("--load /nonexistent/libnothing.so -c 'echo x'", out), 1);
  EXPECT_THAT(out, HasSubstr("chargement impossible"));
}

// A picker that no "pick" answered: asked on a terminal, told cancelled in a script.
TEST(HostShellPicker, AsksOnATerminalAndSaysCancelledInAScript) {
  const host::file_list::Request request{L"S\u00e9lectionner le dossier", L"", 0};
  struct Cas {
    bool terminal;
    std::string typed;
    int action;
    std::wstring path;
    std::string printed;
  };
  const std::wstring here = host::paths::fromNative(boost::filesystem::current_path());
  // Terminal cases: an absolute path is kept, blanks around a relative path are trimmed and it is
  // joined to the working folder, an empty line or end of input cancels; off a terminal the answer
  // is cancel whatever is typed.
  const Cas cases[] = {
      {true, "/d/Livraison\n", host::file_list::actionOk, L"/d/Livraison", "chemin (vide pour annuler) : "},
      {true, "  Livraison  \n", host::file_list::actionOk, here + L"/Livraison", "S\u00e9lectionner le dossier"},
      {true, "\n", host::file_list::actionCancel, L"", "chemin (vide pour annuler)"},
      {true, "", host::file_list::actionCancel, L"", "chemin"},  // end of input
      {false, "/d/Livraison\n", host::file_list::actionCancel, L"", "S\u00e9lectionner le dossier \u00bb : annul\u00e9"},
  };
  for (const Cas& c : cases) {
    std::istringstream in(c.typed);
    std::ostringstream out;
    const auto answer = host::shell::answerPicker(request, c.terminal, in, out);
    EXPECT_EQ(answer.action, c.action) << c.typed;
    EXPECT_EQ(answer.paths, c.path.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.path}) << c.typed;
    // An empty expected text would match any output; every case here expects one.
    EXPECT_THAT(host::text::fromUtf8(out.str()), HasSubstr(c.printed.empty() ? L"" : host::text::fromUtf8(c.printed)))
        << c.typed;
  }
  std::istringstream in("/d/Livraison\n");
  std::ostringstream out;
  host::shell::answerPicker(request, false, in, out);
  // Position 0 means the input stream was not read at all when the picker is not on a terminal.
  EXPECT_EQ(in.tellg(), 0) << "a script's picker reads nothing";
}

// The main job's script writes paths as quoted words: any path but one with a line break comes
// back whole through the shell's word splitting.
TEST(HostShellWords, ThePathsTheMainJobWritesComeBackWhole) {
  // The script defines cadhost_mot, which writes a path as one quoted word.
  const std::string source = std::string(PROJECT_SOURCE_DIR) + "/scripts/cadhost_mot.sh";
  // The paths hold blanks, quotes and backslashes, one ending in a backslash, the characters the
  // splitter treats specially.
  for (const std::string chemin : {"/l/Livraison", "/l/a b", "/l/dit \"oui\"", "/l/a\\b\\", "/l/\\\"\\"}) {
    {
      // Written in binary so the bytes reach the file unchanged; the scope closes it before bash
      // reads it.
      std::ofstream f("chemin.txt", std::ios::binary);
      f << chemin;
    }
    std::string mot;
    // $(cat) drops trailing line breaks, which none of these paths has; the word written must
    // split back into exactly the path.
    ASSERT_EQ(runShellCommand("bash -c '. " + source + " && cadhost_mot \"$(cat chemin.txt)\"'", mot), 0) << chemin;
    EXPECT_THAT(host::shell::splitWords(L"pick " + host::text::fromUtf8(mot)),
                ::testing::ElementsAre(L"pick", host::text::fromUtf8(chemin)))
        << mot;
  }
  std::string sortie;
  // A path with a line break is refused by the function with exit status 2 and a message.
  EXPECT_EQ(runShellCommand("bash -c '. " + source + " && cadhost_mot \"$(printf \"a\\nb\")\"'", sortie), 2);
  EXPECT_THAT(sortie, HasSubstr("contient un saut de ligne"));
}

}  // namespace
