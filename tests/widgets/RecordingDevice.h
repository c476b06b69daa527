// A paint device that records what a QPainter draws on it (lines, ellipses,
// polygons, paths and texts, each with the pen and brush in force), so that
// drawing helpers can be tested on their exact geometry.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QVector>

// One recorded drawing call. Only the fields that belong to its kind are filled, for instance text
// and position for Text; the other geometry stays default. The member order matters, because Add
// fills the struct by position.
struct DrawRecord {
    enum Kind { Line, Ellipse, Polygon, Path, Text } kind;
    QLineF line;
    QRectF rect;
    QPolygonF polygon;
    QPainterPath path;
    QString text;
    QPointF position;
    QPen pen;
    QBrush brush;
};

class RecordingEngine : public QPaintEngine {
public:
    // Claiming all features keeps QPainter from emulating any of them, so shapes arrive with the
    // coordinates the caller gave. A transform set on the painter is not applied to them, and
    // updateState does not record it.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QVector<DrawRecord> records;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    // QPainter reports only what changed since the last call, so the pen and brush are kept here
    // for the records that follow.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyPen) m_pen = state.pen();
        if (state.state() & QPaintEngine::DirtyBrush) m_brush = state.brush();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i) Add(DrawRecord::Line).line = lines[i];
    }
    void drawEllipse(const QRectF& rect) override { Add(DrawRecord::Ellipse).rect = rect; }
    // The draw mode is dropped: an open polyline and a filled polygon both become a Polygon
    // record.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        Add(DrawRecord::Polygon).polygon = QPolygonF(QList<QPointF>(points, points + count));
    }
    void drawPath(const QPainterPath& path) override { Add(DrawRecord::Path).path = path; }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        DrawRecord& r = Add(DrawRecord::Text);
        r.text = item.text();
        r.position = p;
    }

private:
    // The returned reference points into the vector and holds only until the next append, so
    // callers fill it at once.
    DrawRecord& Add(DrawRecord::Kind kind)
    {
        records.append(DrawRecord{kind, {}, {}, {}, {}, {}, {}, m_pen, m_brush});
        return records.last();
    }
    QPen m_pen;
    QBrush m_brush;
};

class RecordingDevice : public QPaintDevice {
public:
    QVector<DrawRecord>& records() { return m_engine.records; }
    // The method is const but must hand out a modifiable engine, hence the mutable member. Records
    // of successive painters pile up in that one engine.
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 200;
        // Matches the pixel size at 96 dpi: 200 / 96 * 25.4 is about 52.9, rounded to 53.
        case PdmWidthMM:
        case PdmHeightMM:
            return 53;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    mutable RecordingEngine m_engine;
};
