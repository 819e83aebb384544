/*
 * Hands the command line to GameMain and returns its result.
 */
#include "Corvane/App/GameMain.h"

int main(int argc, char* argv[]) { return Fayn::GameMain(argc, argv); }
