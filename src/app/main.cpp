#include "ui/shell/fonts.h"
#include "ui/shell/pico_application.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "app/check_command.h"

int main(int argc, char** argv) {
    if (isCheckCommand(argc, argv)) return runCheckCommand(argc, argv);
    letFileSizeLimitFailWrites();
    // Never left running past main: joined at the first paint, or here at the latest.
    struct FontsReady {
        ~FontsReady() { Fonts::awaitWarmUp(); }
    } fontsReady;
    Fonts::warmUp();
    PicoApplication app(argc, argv);
    SingleInstanceGuard guard;  // held until the process ends
    return runTrainer(guard);
}
