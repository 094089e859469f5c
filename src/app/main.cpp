#include "app/pico_application.h"
#include "practice/type_unit.h"
int main(int argc, char** argv) {
    PicoApplication app(argc, argv);
    TTypeForm form;
    form.show();
    app.exec();
    return 0;
}
