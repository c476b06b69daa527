/*
 * Writes each line to standard output in the local 8-bit encoding, then passes the unconverted
 * text to the one process-wide sink, if set.
 */
#include "SePa_Log.h"

#include <cstdio>

namespace {
SePa::LogSink& sink()
{
    static SePa::LogSink s;
    return s;
}
}  // namespace

void SePa::Log(const QString& line)
{
    const QByteArray text = line.toLocal8Bit();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fputc('\n', stdout);
    if (sink()) sink()(line);
}

SePa::LogSink SePa::SetLogSink(LogSink s)
{
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}
