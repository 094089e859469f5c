#include "ui/shell/display_size.h"
#include "ui/shell/pico_application.h"
#include "app/loads_ahead.h"
#include "app/single_instance.h"
#include "ui/shell/fonts.h"
#include "app/startup.h"
#include "app/check_command.h"

int main(int argc, char** argv) {
    if (isTextCommand(argc, argv)) return runTextCommand(argc, argv);
    if (isCheckCommand(argc, argv)) return runCheckCommand(argc, argv);
    letFileSizeLimitFailWrites();
    keepArguments(argc, argv);
    // Qt takes its scale factor only while the application object is made.
    DisplaySize::applyBeforeApplication();
    PicoApplication app(argc, argv);
    DisplaySize::restoreEnvironment();
    // The names of the design's faces are in before another thread reads the fonts.
    Fonts::install();
    const LoadsAhead loads;     // waited for before the application object goes
    SingleInstanceGuard guard;  // held until the process ends
    return runTrainer(guard);
}
