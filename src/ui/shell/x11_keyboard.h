#pragma once

// Asks the X server to send no release for a held key's repeats, so a release is
// always the key really coming up. Does nothing off X.
void askDetectableAutoRepeat();
