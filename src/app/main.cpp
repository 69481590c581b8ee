#include "app/TrevokApp.h"

int main(int argc, char** argv) {
  CTrevokApp app(argc, argv);
  app.InitInstance();
  const int result = app.exec();
  app.closeDown();
  return result;
}
