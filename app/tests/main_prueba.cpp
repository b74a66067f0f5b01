// tanif33-prueba: the game program built for the start-up tests, never
// shipped. It runs unattended: every message box is answered as soon as it
// opens and the program ends once its start-up is done.
#include "app/programa.h"
#include "app/tests/prueba_automatica.h"

int main(int argc, char** argv) { return tanif::Programa(argc, argv, tanif::PruebaAutomatica); }
