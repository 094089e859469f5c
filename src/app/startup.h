#pragma once

class SingleInstanceGuard;

// Start-up after the application object exists: refuse a second copy with the
// notice, otherwise run the practice window until it closes. Always 0.
int runTrainer(SingleInstanceGuard& guard);
