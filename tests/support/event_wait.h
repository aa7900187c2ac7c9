#pragma once

// Waiting in a test for something the event loop brings, as a window's own loop would wait:
// timers, watched descriptors and posted events are served meanwhile.

#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <functional>

namespace rdtest {

// Runs the event loop until `done` holds; gives up after a minute (or `timeoutMs`), so that a
// wait that never ends fails its test instead of hanging the run. Needs the application object
// (kit::startGui).
inline bool runEventsUntil(const std::function<bool()>& done, int timeoutMs = 60000) {
  if (done()) return true;
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  poll.start(10);
  loop.exec();
  return done();
}

}  // namespace rdtest
