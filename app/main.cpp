// The game program.
#include "app/programa.h"

int main(int argc, char** argv) { return tanif::Programa(argc, argv); }
