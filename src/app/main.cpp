#include "ui/shell/pico_application.h"
#include "app/single_instance.h"
#include "app/startup.h"

int main(int argc, char** argv) {
    letFileSizeLimitFailWrites();
    PicoApplication app(argc, argv);
    SingleInstanceGuard guard;  // held until the process ends
    return runTrainer(guard);
}
