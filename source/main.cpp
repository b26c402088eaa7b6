// Orbivane: a real-time strategy game in space.
#include "app/TMain.h"

int main(int argc, char** argv) {
    return TMain::Run(argc, argv);
}
