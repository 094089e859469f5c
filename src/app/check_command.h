#pragma once

// `picoram --check [FILE…]`: reads question files and sentence files as a drill would
// and tells, line by line, what is asked and why not. Needs no window and no display.
bool isCheckCommand(int argc, char** argv);
// 0 when every file has a question; 1 when a file has none, cannot be read, is never
// read for its name, or a mode has no file at all (nor the sentence drills).
int runCheckCommand(int argc, char** argv);

// `picoram --help`, `picoram --version`: print in Japanese and end with 0, with no window
// and no display either.
bool isTextCommand(int argc, char** argv);
int runTextCommand(int argc, char** argv);
