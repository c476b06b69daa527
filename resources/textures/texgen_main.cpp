// Writes every effect texture file and its manifest into the folder given
// as the only argument.
#include <QCoreApplication>

#include <algorithm>
#include <iostream>
#include <thread>

#include "texgen.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: hdrq_texgen_tool <folder>" << std::endl;
        return 2;
    }
    const int threads = std::max(1, int(std::thread::hardware_concurrency()));
    QString error;
    if (TexGen::Generate(QString::fromLocal8Bit(argv[1]), {}, threads, &error) != 0) {
        std::cerr << "cannot write " << error.toStdString() << std::endl;
        return 1;
    }
    std::cout << TextureSlots::kEntryCount << " textures written to " << argv[1] << std::endl;
    return 0;
}
