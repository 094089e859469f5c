#pragma once

class SingleInstanceGuard;

// Start-up after the application object exists: refuse a second copy with the
// notice, otherwise run the practice window until it closes. Always 0.
int runTrainer(SingleInstanceGuard& guard);

// A write past the file-size limit (ulimit -f) fails like a full disk, reported
// and survived, instead of killing the program.
void letFileSizeLimitFailWrites();
