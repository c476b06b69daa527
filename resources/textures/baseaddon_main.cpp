// Writes the "base textures" add-on package into the folder given as the
// only argument; the operators whose kernels have a driver are offered.
#include <QCoreApplication>

#include <iostream>

#include "core/MP_dispatch.h"
#include "texgen.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: hdrq_base_addon <folder>" << std::endl;
        return 2;
    }
    const QString path = TexGen::WriteBaseAddon(QString::fromLocal8Bit(argv[1]),
                                                [](const char* kernel) { return MP_KernelTableDriver(kernel) != nullptr; });
    if (path.isEmpty()) {
        std::cerr << "cannot write the base add-on into " << argv[1] << std::endl;
        return 1;
    }
    return 0;
}
