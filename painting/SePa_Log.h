// The selective painter's trace lines on standard output. Tests may install
// a sink that receives every line as well.
#pragma once

#include <QString>

#include <functional>

namespace SePa {
using LogSink = std::function<void(const QString&)>;
void Log(const QString& line);
// Installs a sink (an empty function removes it); returns the previous one.
LogSink SetLogSink(LogSink sink);
}  // namespace SePa
