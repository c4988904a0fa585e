/*
 * Records every message output in one process-wide log and answers question boxes from a queue
 * filled in advance, all under a single mutex. Each posting builds an Entry and passes it to
 * record, which appends it under the lock and then calls the observer outside the lock, so an
 * observer may call back into these functions without deadlocking. Allocation failures are caught
 * at each entry point and never reach the caller.
 */
#include "host/messages.h"

#include <deque>
#include <mutex>

namespace host::messages {
namespace {

struct State {
  std::mutex mutex;
  std::vector<Entry> log;
  std::deque<int> answers;
  std::function<void(const Entry&)> observer;
};

// Created on first use and shared by every function here.
State& state() {
  static State s;
  return s;
}

void record(Entry entry) {
  try {
    State& s = state();
    // Copied under the lock so that a setObserver call during the callback cannot change it
    // mid-call.
    std::function<void(const Entry&)> observer;
    {
      std::lock_guard lock(s.mutex);
      observer = s.observer;
      // With an observer the entry is copied, since it is still needed for the call below; without
      // one it is moved into the log.
      if (observer) s.log.push_back(entry);
      else s.log.push_back(std::move(entry));
    }
    if (observer) observer(entry);
  } catch (...) {
    // An output that cannot be recorded (memory) is lost, never thrown at the caller.
  }
}

}  // namespace

void messageCenter(int priority, const std::wstring& brief, const std::wstring& detailed, int alert) {
  try {
    Entry e;
    e.kind = Kind::MessageCenter;
    e.priority = priority;
    e.brief = brief;
    e.detailed = detailed;
    e.alert = alert;
    record(std::move(e));
  } catch (...) {
  }
}

void messageList(const std::wstring& text) {
  try {
    Entry e;
    e.kind = Kind::MessageList;
    e.brief = text;
    record(std::move(e));
  } catch (...) {
  }
}

int messageBox(int dialogId, const std::wstring& text, int iconType) {
  int answer = answerOk;
  // Only the question box takes from the queue, and it takes under the lock, so two threads never
  // receive the same answer.
  if (dialogId == questionBoxId) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    answer = answerNo;
    if (!s.answers.empty()) {
      answer = s.answers.front();
      s.answers.pop_front();
    }
  }
  // Recorded after the lock is released: record takes the same mutex, which is not recursive.
  try {
    Entry e;
    e.kind = Kind::MessageBox;
    e.brief = text;
    e.dialogId = dialogId;
    e.iconType = iconType;
    e.answer = answer;
    record(std::move(e));
  } catch (...) {
  }
  return answer;
}

void queueAnswer(int answer) {
  try {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.answers.push_back(answer);
  } catch (...) {
  }
}

void clearAnswers() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.answers.clear();
}

std::size_t pendingAnswers() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return s.answers.size();
}

std::vector<Entry> log() {
  try {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The copy is made while the lock is held, so the caller gets a consistent snapshot.
    return s.log;
  } catch (...) {
    return {};
  }
}

void clearLog() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.log.clear();
}

void setObserver(std::function<void(const Entry&)> observer) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.observer = std::move(observer);
}

}  // namespace host::messages
