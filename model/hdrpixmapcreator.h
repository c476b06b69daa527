// Display pixmaps may be created only on the GUI thread, while pictures are
// rendered on worker threads too. HDRPixmapCreator turns a 32-bit picture into
// a pixmap always on the GUI thread: called there it converts at once; called
// on another thread it asks the pixmap service through a queued signal and
// waits until the GUI thread has converted it.
//
// The service is a small object that the main window owns (its construction
// makes it the current service). Before one exists, a process-wide fallback
// service living on the GUI thread answers. A worker's request returns only
// after the GUI thread has handled its queued signal: a GUI thread that waits
// for that worker without processing events blocks both.
#pragma once

#include <QImage>
#include <QObject>
#include <QPixmap>

#include <condition_variable>
#include <mutex>

class HDRPixmapCreator {
public:
    // Empty result, no picture; Create converts later.
    HDRPixmapCreator();
    // Stores the picture and converts it at once.
    explicit HDRPixmapCreator(QImage* image);
    // The same for an existing creator (one creator for several pictures).
    void Create(QImage* image);

    // The caller's picture (not owned; valid until the conversion is done).
    QImage* m_pImage = nullptr;
    // The converted pixmap; empty until a conversion ran (and for a null
    // picture, or when no application exists).
    QPixmap m_Pixmap;
};

class HDRPixmapService : public QObject {
    Q_OBJECT
public:
    // Must be constructed on the GUI thread; becomes the current service.
    explicit HDRPixmapService(QObject* parent = nullptr);
    ~HDRPixmapService() override;

    // The current service: the last one constructed that still exists, else
    // the fallback (created on first use); null without an application.
    static HDRPixmapService* Instance();

    // The request: on the GUI thread the creator's picture is converted at
    // once, without any signal; on another thread the request waits, in
    // steps of 5 ms, until the GUI thread has converted it. Requests from
    // several worker threads are served one after another.
    void CreatePixmapThreadSafe(HDRPixmapCreator* creator);

    // Fills the pixmap with the display picture of a 16-bit RGB buffer of
    // the given size, rendered at full size (the display size rule may
    // reduce it); a null buffer or a side not above 0 leaves it untouched.
    void CreatePixmap(QPixmap& pixmap, unsigned short const* rgb16, int width, int height) const;

    // The number of conversions done through the queued signal (tests).
    int QueuedConversions() const;

signals:
    void CreatePixmapThreadSafeSignal();

public slots:
    // GUI thread: converts the pending creator's picture and sets the done
    // flag.
    void CreatePixmapThreadSafeSlot();

private:
    // The fallback service: connected like an owned one, never current.
    HDRPixmapService(QObject* parent, int);
    static void Convert(HDRPixmapCreator* creator);

    HDRPixmapCreator* m_pPendingCreator = nullptr;
    bool m_bDone = true;
    mutable std::mutex m_Mutex;
    std::condition_variable m_WaitCondition;
    // Held by a worker for its whole request: one pending request at a time.
    std::mutex m_RequestMutex;
    int m_iQueuedConversions = 0;
};
