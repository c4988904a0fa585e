// The flag stage and the network dates through plan_verifier on the network plans with their
// graphic groups: both kinds and scales pass, and each one-change variant gives exactly its one
// row.
#include <gtest/gtest.h>

#include <functional>

#include "engine/fixture/plan_fixture.h"
#include "engine/fixture/plan_fixture_groupes.h"
#include "networks/postes.h"
#include "networks/tests/harnais_fichier.h"
#include "standard/tests/harnais_plan.h"

namespace fx = host::fixture;
namespace pf = plan_fixture;
using harnais::Trouve;
using harnais::groupe;
using host::Point3d;

namespace {

// Changes an element of a built file in place.
void changer(fx::DesignBuilder& b, host::ElementId id, const std::function<void(host::Element&)>& f) {
  // Works on the first model of the builder's file: a copy of the element is edited by `f` and
  // written back through `replace`, and the test fails at once when `replace` reports false, so a
  // variant never runs on a file that did not take its change.
  host::Model& m = b.file().models.front();
  host::Element e = *m.find(id);
  f(e);
  ASSERT_TRUE(m.replace(e));
}

// Sets the graphic group on the element and on each of its direct children, so a cell and its
// parts move together; the variants pass 0 to take an element out of its group.
void regrouper(fx::DesignBuilder& b, host::ElementId id, std::uint32_t g) {
  changer(b, id, [g](host::Element& e) {
    e.graphicGroup = g;
    for (host::Element& c : e.children) c.graphicGroup = g;
  });
}

// The text's runs become one run holding `s`, whatever runs and formatting it had before.
void reecrire(fx::DesignBuilder& b, host::ElementId id, const std::wstring& s) {
  changer(b, id, [&](host::Element& e) { e.text->runs = {{s}}; });
}

// The plan's rows but those of the cable topology (the plans are delivered without their
// neighbours: their border cables end in the open), once it reached the network stage.
std::vector<vererreur> lignes(const verplan& plan) {
  // A plan that stopped before the network stage would give no network rows and pass for clean, so
  // the status is checked first; rows whose code `harnais::ligneTopologieCables` accepts are then
  // dropped.
  EXPECT_EQ(plan.statuts[1], 2) << "the plan reached the network stage";
  std::vector<vererreur> l;
  for (const vererreur& e : plan.erreurs)
    if (!harnais::ligneTopologieCables(e.code)) l.push_back(e);
  return l;
}

// Each row is cut down to code, element and complement, which both compare and print readably when
// an expectation fails.
std::vector<Trouve> trouves(const verplan& plan) {
  std::vector<Trouve> t;
  for (const vererreur& e : lignes(plan)) t.push_back({e.code, e.idElement, e.complement});
  return t;
}

class GroupesPlan : public harnais::PlanLivre {};

TEST_F(GroupesPlan, NetworkPlansWithTheirGroupsPassAtBothScales) {
  // Each of the two plan kinds is built with 1 and then 2, and every build must come out with no
  // row at all once the topology rows are dropped.
  for (const std::uint32_t version : {1u, 2u}) {
    SCOPED_TRACE(version);
    EXPECT_EQ(trouves(livrer(pf::planReseauGroupes(version))), std::vector<Trouve>{});
    EXPECT_EQ(trouves(livrer(pf::planTroisFichiersReseauGroupes(version))), std::vector<Trouve>{});
  }
}

// A variant: what it changes in the built file (the network's or the groups' file) and the one
// row it gives, on the element it names.
struct Variante {
  const char* pourquoi;
  // Changes the built file and returns the element the row must name, which may differ from the
  // one changed (the second flag cell is reported on the flag's cut line).
  std::function<host::ElementId(fx::DesignBuilder&, const pf::IdsGroupes&, const pf::IdsReseau&)> changer;
  std::uint32_t code;
  // Computed from the ids after the build, since the group numbers are only known then.
  std::function<std::wstring(const pf::IdsGroupes&)> complement;
};

// The complement is the group's number through `harnais::groupe`; `sansComplement` stands for rows
// that carry an empty complement.
const auto numeroDrapeau = [](const pf::IdsGroupes& g) { return groupe(g.groupeDrapeau); };
const auto numeroCables = [](const pf::IdsGroupes& g) { return groupe(g.groupeCables); };
const auto sansComplement = [](const pf::IdsGroupes&) { return std::wstring(); };

// The variants that both kinds of plan show.
std::vector<Variante> variantesCommunes(const std::function<void(fx::DesignBuilder&, host::ElementId)>& abandonner) {
  // Abandoning a line is passed in because the two plan kinds do it differently: the one-file plan
  // by colour, weight and style, the three-file plan by its level as well.
  return {
      {"a second flag cell",
       [](fx::DesignBuilder& b, const pf::IdsGroupes& g, const pf::IdsReseau&) {
         host::Element e = *b.file().models.front().find(g.drapeau);
         e.cell->name = L"DRAP6";
         // Zeroing the id and file position makes `add` append a new element rather than replace
         // the flag cell it was copied from.
         e.id = 0;
         e.filePosition = 0;
         b.add(e);
         return g.traitDrapeau;
       },
       2071, numeroDrapeau},
      {"an HTA line in the group of BT lines",
       [](fx::DesignBuilder& b, const pf::IdsGroupes& g, const pf::IdsReseau&) {
         // The HTA cable joins the BT lines' group; the row falls on the group's first cable, not
         // on the HTA one.
         regrouper(b, g.cableHTA, g.groupeCables);
         return g.cablesGroupe.front();
       },
       2072, numeroCables},
      {"one line of the group abandoned",
       [abandonner](fx::DesignBuilder& b, const pf::IdsGroupes& g, const pf::IdsReseau&) {
         abandonner(b, g.cablesGroupe.back());
         return g.cablesGroupe.front();
       },
       2073, numeroCables},
      {"two texts grouped alone",
       [](fx::DesignBuilder& b, const pf::IdsGroupes& g, const pf::IdsReseau&) {
         host::Element t = *b.file().models.front().find(g.texteCables);
         t.id = 0;
         t.filePosition = 0;
         // Group 950 holds no other element in the built plan, so the two copies form a group of
         // texts alone; the row is on the first copy and names group 950.
         t.graphicGroup = 950;
         const host::ElementId premier = b.add(t);
         b.add(t);
         return premier;
       },
       2074, [](const pf::IdsGroupes&) { return groupe(950); }},
      {"the substation's text out of its group",
       [](fx::DesignBuilder& b, const pf::IdsGroupes& g, const pf::IdsReseau&) {
         // With its text in group 0 the substation is reported, with the number of its own group
         // as complement.
         regrouper(b, g.textePoste, 0);
         return g.poste;
       },
       2091, [](const pf::IdsGroupes& g) { return groupe(g.groupePoste); }},
      {"the flag's cut line out of its group",
       [](fx::DesignBuilder& b, const pf::IdsGroupes& g, const pf::IdsReseau&) {
         regrouper(b, g.traitDrapeau, 0);
         return g.drapeau;
       },
       2102, sansComplement},
      {"HTA words on a BT text",
       [](fx::DesignBuilder& b, const pf::IdsGroupes& g, const pf::IdsReseau&) {
         // The complement is the whole offending text, so a change to the string must be mirrored
         // in the expected complement.
         reecrire(b, g.texteCables, L"HTA 3x150");
         return g.texteCables;
       },
       2112, [](const pf::IdsGroupes&) { return std::wstring(L"HTA 3x150"); }},
  };
}

template <typename Plan, typename Construit>
void verifierVariantes(const Plan& p, const std::vector<Variante>& variantes,
                       fx::DesignBuilder& (*fichier)(Construit&),
                       std::function<verplan(const Plan&, const std::function<void(Construit&)>&)> livrer) {
  // For each variant `livrer` builds the plan and calls the hook on the built structure before
  // delivery; the hook records the group ids and makes the change in the file that `fichier`
  // picks.
  for (const Variante& v : variantes) {
    SCOPED_TRACE(v.pourquoi);
    // Stays 0 when the hook is not called, and the id check then fails.
    host::ElementId id = 0;
    pf::IdsGroupes ids;
    const verplan plan = livrer(p, [&](Construit& c) {
      ids = c.groupes;
      id = v.changer(fichier(c), c.groupes, c.reseau);
    });
    const std::vector<vererreur> l = lignes(plan);
    // On a wrong count all the rows are printed, so the stray or missing ones show in the failure.
    ASSERT_EQ(l.size(), 1u) << ::testing::PrintToString(trouves(plan));
    const vererreur& e = l.front();
    EXPECT_EQ(e.code, v.code);
    EXPECT_EQ(e.idElement, id);
    EXPECT_EQ(e.complement, v.complement(ids));
    EXPECT_TRUE(e.objet.empty());
    EXPECT_FALSE(e.aPosition);
  }
}

// The variants change the plan's only file, or the EL2 file of a three-file plan.
fx::DesignBuilder& fichierUnique(pf::PlanUniqueConstruit& c) { return c.fichier; }
fx::DesignBuilder& fichierEL2(pf::PlanTroisFichiersConstruit& c) { return c.el2; }

TEST_F(GroupesPlan, OneFileVariantsGiveTheirOneRow) {
  auto abandonner = [](fx::DesignBuilder& b, host::ElementId id) {
    const std::int32_t style = b.lineStyle(L"ST_ABAND");
    changer(b, id, [style](host::Element& e) {
      e.colour = 0;
      e.weight = 2;
      e.lineStyle = style;
    });
  };
  verifierVariantes<pf::PlanUnique, pf::PlanUniqueConstruit>(
      pf::planReseauGroupes(), variantesCommunes(abandonner), fichierUnique,
      [this](const pf::PlanUnique& p, const std::function<void(pf::PlanUniqueConstruit&)>& c) { return livrer(p, c); });
}

TEST_F(GroupesPlan, ThreeFileVariantsGiveTheirOneRow) {
  auto abandonner = [](fx::DesignBuilder& b, host::ElementId id) {
    const std::int32_t style = b.lineStyle(L"ST_ABAND");
    // Moving the line to the abandoned-network level is what the three-file plan needs beyond
    // colour, weight and style.
    const host::LevelId niveau = b.level(L"R\u00e9seauAbandonn\u00e9Ele");
    changer(b, id, [=](host::Element& e) {
      e.level = niveau;
      e.colour = 0;
      e.weight = 2;
      e.lineStyle = style;
    });
  };
  std::vector<Variante> v = variantesCommunes(abandonner);
  v.push_back({"a cut line drawn again on the first, the other way",
               [](fx::DesignBuilder& b, const pf::IdsGroupes& g, const pf::IdsReseau&) {
                 host::Element t = *b.file().models.front().find(g.traitDrapeau);
                 // Start and end swapped: a copy drawn over the first in the opposite direction
                 // must still count as a second cut line of the flag's group (2072).
                 std::swap(t.points.front(), t.points.back());
                 t.id = 0;
                 t.filePosition = 0;
                 b.add(t);
                 return g.traitDrapeau;
               },
               2072, numeroDrapeau});
  v.push_back({"a cut line drawn again 5 m above the first, over the same XY",
               [](fx::DesignBuilder& b, const pf::IdsGroupes& g, const pf::IdsReseau&) {
                 host::Element t = *b.file().models.front().find(g.traitDrapeau);
                 // Every point raised to 5000 leaves the XY path unchanged, so the copy must still
                 // be found over the first cut line.
                 for (Point3d& p : t.points) p.z = 5000;
                 t.id = 0;
                 t.filePosition = 0;
                 b.add(t);
                 return g.traitDrapeau;
               },
               2072, numeroDrapeau});
  v.push_back({"the cut line on the flag level, in its colour there",
               [](fx::DesignBuilder& b, const pf::IdsGroupes& g, const pf::IdsReseau&) {
                 // On the flag level with colour 0 the cut line gives 2103 with no complement.
                 const host::LevelId niveau = b.level(harnais::kDrapEle);
                 changer(b, g.traitDrapeau, [niveau](host::Element& e) {
                   e.level = niveau;
                   e.colour = 0;
                 });
                 return g.traitDrapeau;
               },
               2103, sansComplement});
  v.push_back({"a BT word after a section on an HTA text",
               [](fx::DesignBuilder& b, const pf::IdsGroupes& g, const pf::IdsReseau&) {
                 // A BT word after the section in the HTA text gives 2112, with the whole text as
                 // complement.
                 reecrire(b, g.texteCpt, L"NS 120 BT");
                 return g.texteCpt;
               },
               2112, [](const pf::IdsGroupes&) { return std::wstring(L"NS 120 BT"); }});
  verifierVariantes<pf::PlanTroisFichiers, pf::PlanTroisFichiersConstruit>(
      pf::planTroisFichiersReseauGroupes(), v, fichierEL2,
      [this](const pf::PlanTroisFichiers& p, const std::function<void(pf::PlanTroisFichiersConstruit&)>& c) {
        return livrer(p, c);
      });
}

// The substation of the network plans, on a node cell of their network with its cable under it;
// the plan files are 2D, so a node cell drawn 100 up is on the outline all the same.
TEST(GroupesPlanPostes, TheSubstationHoldsItsNodeAndItsCable) {
  // Both plans are built again for each height, since `changer` moves the node cell in place and
  // the second pass must not start from the raised one.
  for (const double hauteur : {0.0, 100.0}) {
    pf::PlanUniqueConstruit u = pf::construire(pf::planReseauGroupes());
    pf::PlanTroisFichiersConstruit t = pf::construire(pf::planTroisFichiersReseauGroupes());
    const struct {
      fx::DesignBuilder& fichier;
      std::uint32_t type;
      const pf::IdsGroupes& groupes;
      std::uint64_t cable;
      bool bt;
    } cas[] = {{u.fichier, 1, u.groupes, u.reseau.cables.at(5), true}, {t.el2, 2, t.groupes, t.groupes.cableHTA, false}};
    for (const auto& c : cas) {
      SCOPED_TRACE(c.type);
      SCOPED_TRACE(hauteur);
      host::Transform monte;
      monte.translation.z = hauteur;
      // The node cell is translated by `hauteur` along z only; its XY stays on the substation's
      // outline.
      changer(c.fichier, c.groupes.noeudPoste, [&](host::Element& e) { e = host::transformed(e, monte); });
      // The file is opened under the name of its kind, the one-file plan's or `PLAN.EL2`.
      const ModeleOuvert m(c.fichier, c.type == 1 ? L"44010450.109" : L"PLAN.EL2");
      verplaninfo plan;
      // The plan record is built with its defaults first, then given the type, masks and model
      // that the collection reads.
      verplaninfo_construire(plan);
      plan.type = c.type;
      plan.masqueTheme = plan.masqueReseau = 62;
      plan.modeleTheme = m.modele();
      std::vector<verposte> postes;
      // Exactly one substation must come back, whatever the node's height.
      poste_collecterPostes(postes, plan);
      ASSERT_EQ(postes.size(), 1u);
      const verposte& p = postes[0];
      EXPECT_EQ(p.idElement, c.groupes.poste);
      EXPECT_EQ(p.texte, c.groupes.textePoste);
      EXPECT_EQ(p.type, 2u);
      EXPECT_EQ(p.nom, L"LYON");
      EXPECT_EQ(p.numero, L"12345");
      // `bt` picks which pair of lists must hold the node and the cable; the other pair is not
      // checked.
      EXPECT_EQ(c.bt ? p.noeudsBT : p.noeudsHTA, std::vector<std::uint64_t>{c.groupes.noeudPoste});
      EXPECT_EQ(c.bt ? p.lignesBT : p.lignesHTA, std::vector<std::uint64_t>{c.cable});
  }
  }
}

// The title block's network dates against the network drawn: a future BT date, an HTA network
// drawn without its date.
TEST_F(GroupesPlan, DateVariantsGiveTheirOneRow) {
  const std::wstring posterieure = L"Date des r\u00e9seaux BT post\u00e9rieure \u00e0 la date du jour";
  const std::wstring sansDate = L"Plan avec r\u00e9seaux HTA en service";
  // `futur` true sets the BT date far in the future (row 1109); false empties the HTA date on a
  // plan that draws an HTA network (row 1110).
  for (const bool futur : {true, false}) {
    SCOPED_TRACE(futur);
    pf::PlanUnique u = pf::planReseauGroupes();
    (futur ? u.champs[pf::texteDateBT] : u.champs[pf::texteDateHTA]) = futur ? L"15/03/2099" : L"";
    host::ElementId cartouche = 0;
    // The row is on the title block, whose id is only known once the plan is built.
    const verplan a = livrer(u, [&](pf::PlanUniqueConstruit& c) { cartouche = c.idCartouche; });
    EXPECT_EQ(trouves(a), (std::vector<Trouve>{{futur ? 1109u : 1110u, cartouche, futur ? posterieure : sansDate}}));

    pf::PlanTroisFichiers t = pf::planTroisFichiersReseauGroupes();
    // The three-file plan makes the same two changes in its `idEle` fields, at index 3 for the
    // future date and index 1 for the emptied one, and its row is on the `idEle` element.
    t.idEle[futur ? 3 : 1] = futur ? L"15/03/2099" : L"";
    host::ElementId idEle = 0;
    const verplan b = livrer(t, [&](pf::PlanTroisFichiersConstruit& c) { idEle = c.idEle; });
    EXPECT_EQ(trouves(b), (std::vector<Trouve>{{futur ? 1109u : 1110u, idEle, futur ? posterieure : sansDate}}));
  }
}

}  // namespace
