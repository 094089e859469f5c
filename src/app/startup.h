#pragma once

class SingleInstanceGuard;

// Start-up after the application object exists: refuse a second copy with the
// notice, otherwise run the practice window until it closes. Always 0.
int runTrainer(SingleInstanceGuard& guard);

// The program's arguments as given, before Qt takes its own out of them: a restart at
// another size passes them on.
void keepArguments(int argc, char** argv);

// A write past the file-size limit (ulimit -f) fails like a full disk, reported
// and survived, instead of killing the program.
void letFileSizeLimitFailWrites();
