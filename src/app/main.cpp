#include "app/TrevokApp.h"

int main(int argc, char** argv) {
  CTrevokApp app(argc, argv);
  app.InitInstance();
  return app.exec();
}
