/*
 * Keeps every completion bar in one function-local State shared by all calls. open hands out
 * handles counting up from 1, never reused, and update and close act only on handles still in the
 * open set. Each accepted event is appended to the log before the observer is called with it.
 */
#include "host/completion_bar.h"

#include <algorithm>
#include <set>

namespace host::completion_bar {
namespace {

struct State {
  std::set<int> open;
  std::vector<Entry> log;
  int next = 1;
  std::function<void(const Entry&)> observer;
};

State& state() {
  static State s;
  return s;
}

void record(Entry entry) {
  state().log.push_back(entry);
  if (state().observer) state().observer(entry);
}

}  // namespace

int open(const std::wstring& text) {
  const int h = state().next++;
  state().open.insert(h);
  record({Event::Open, h, text, 0});
  return h;
}

void update(int handle, const std::wstring& text, int percent) {
  if (!isOpen(handle)) return;
  record({Event::Update, handle, text, std::clamp(percent, 0, 100)});
}

void close(int handle) {
  // erase returns 0 for an unknown or already closed handle, so a second close records nothing; a
  // recorded close always carries 100 percent.
  if (state().open.erase(handle)) record({Event::Close, handle, L"", 100});
}

bool isOpen(int handle) { return state().open.count(handle) > 0; }
std::vector<Entry> log() { return state().log; }
void clearLog() { state().log.clear(); }
void setObserver(std::function<void(const Entry&)> observer) { state().observer = std::move(observer); }

}  // namespace host::completion_bar
