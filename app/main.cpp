// The desktop program: starts the application library.
#include "app/start_app.h"

int main(int argc, char** argv) { return tessaline::runApplication(argc, argv); }
