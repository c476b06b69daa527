// Received-file messages: what the desktop, the command line and the host
// plug-ins hand the program. The first byte picks the reading: a message
// (the images it names), an import list (".lif") as text and as a file with
// its source folder, or a drop (the input's lines as local paths).
#include <QFile>
#include <QStringList>

#include "FuzzSupport.h"
#include "receivedfiles.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const QString text = QString::fromUtf8(bytes);
    using namespace ReceivedFiles;
    switch (data[0] % 3) {
    case 0: {
        const SImagePlan plan = PlanImages(text);
        (void)plan.paths.size();
        break;
    }
    case 1: {
        const SImportList parsed = ParseImportList(text);
        (void)ImportSourceFolder(parsed.sourcePath);
        const QString path = fuzz::ScratchDir() + "/import.lif";
        if (fuzz::WriteFile(path, bytes)) {
            const SImportList read = ReadImportList(path);
            (void)ImportSourceFolder(read.sourcePath);
            QFile::remove(path);
        }
        break;
    }
    default: {
        const SDropPlan plan = PlanDrop(text.split('\n'));
        (void)plan.paths.size();
        break;
    }
    }
    return 0;
}
