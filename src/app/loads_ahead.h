#pragma once
#include <thread>

// What the first frame waits for and building the window does not: Qt's font database,
// fontconfig reading its configuration and every font's entry (a third of the time to
// the first frame), loaded on a thread of its own while the window is built. The
// database is Qt's to share between threads; it needs the application object, and the
// design's face names put in before.
class LoadsAhead {
public:
    LoadsAhead();
    ~LoadsAhead();  // waits for it
    LoadsAhead(const LoadsAhead&) = delete;
    LoadsAhead& operator=(const LoadsAhead&) = delete;

private:
    std::thread fonts_;
};
