// What FreeImage reports while a decode runs on the calling thread. FreeImage
// tells of a damaged file only through its process-wide message callback:
// a truncated TIFF or JPEG still comes back as a bitmap, filled as far as the
// file went. The checked decode (CExposure::DecodeCheckedFile) keeps one of
// these around its call and refuses the bitmap when the decoder complained.
//
// The capture is per thread: decodes on other threads at the same time
// neither see nor disturb it; scopes nest.
#pragma once

#include <QString>

class CDecoderMessages {
public:
    // Routes FreeImage's messages to the program's handler (which also
    // prints them) and starts capturing this thread's.
    CDecoderMessages();
    // Ends the capture; the previous capture of this thread, if any, goes on.
    ~CDecoderMessages();
    CDecoderMessages(const CDecoderMessages&) = delete;
    CDecoderMessages& operator=(const CDecoderMessages&) = delete;

    // The decoder complained while the scope lived.
    bool Complained() const { return !m_text.isEmpty(); }
    // Its messages, one a line.
    const QString& Text() const { return m_text; }

private:
    QString m_text;
    QString* m_pPrevious = nullptr;
};
