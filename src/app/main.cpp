#include "app/application.h"
#include "app/main_form.h"
#include "app/splash.h"

int main(int argc, char** argv) {
    tessel2::Tessel2Application application(argc, argv);
    tessel2::initialiseApplication(application);
    tessel2::TMainForm mainForm;
    tessel2::TfrmStartUp splash;
    splash.run(3000, [&mainForm] { mainForm.show(); });
    return QApplication::exec();
}
