#include "host/runner.h"

int main(int argc, char** argv) { return RunSora(argc, argv); }
