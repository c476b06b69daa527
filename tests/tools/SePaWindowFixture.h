// Shared pieces of the selective painter window tests: a document on a
// generated result picture (a gradient with a vertical edge in the middle),
// the real window over it, and the modal seam answering the window with a
// scenario and every message box by recording its text.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include "QZ_Global.h"
#include "SePa_Document.h"
#include "SePa_MaskPanel.h"
#include "SePa_Painter.h"
#include "SePa_Panels.h"
#include "SePa_View.h"
#include "SePa_Window.h"
#include "core/MP_math.h"

// Holds the generated result and an HDR picture derived from it, both interleaved RGB of one size.
// The metrics are built on pointers into the vectors, so Make has to run before them, and running
// it again can leave earlier pointers dangling.
struct SePaPictures {
    std::vector<unsigned short> hdr, result;
    int w = 0, h = 0;
    void Make(int width, int height)
    {
        w = width;
        h = height;
        result.assign(size_t(w) * h * 3, 0);
        hdr.assign(result.size(), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    const size_t i = (size_t(y) * w + x) * 3 + c;
                    // The left half brightens downwards in a 400-row cycle, the right half darkens
                    // to the right. At 600 pixels wide, red in row 0 jumps from 14000 at x = 299
                    // to 39000 at x = 300. Values stay between 14000 and 43400, inside 16 bits.
                    result[i] = static_cast<unsigned short>(x < w / 2 ? 14000 + 20 * (y % 400) + 900 * c
                                                                      : 42000 - 10 * (x % 1000) + 700 * c);
                    // Half the result plus an offset, so 14000 becomes 9000 and the two pictures
                    // can be told apart.
                    hdr[i] = static_cast<unsigned short>(result[i] / 2 + 2000);
                }
    }
    Helper::SImageMetric Result() { return Helper::SImageMetric(result.data(), Helper::CSize(w, h)); }
    Helper::SImageMetric HDR() { return Helper::SImageMetric(hdr.data(), Helper::CSize(w, h)); }
};

// Runs the real window without a user: a test sets scenario, opens the window modally, and the
// modal answer installed in SetUp calls the scenario while the window is up. Message boxes raised
// meanwhile are accepted and their texts collected in messages.
class SePaWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MP_InitLookupTables();
        pictures.Make(600, 400);
        doc = std::make_unique<CSePa_Document>();
        doc->SetImages(pictures.HDR(), pictures.Result());
        window = std::make_unique<CSelectivePainter>(doc.get(), nullptr);
        // The handler captures this fixture, so TearDown removes it before anything else goes.
        GUI::SetModalAnswer([this](QDialog* d) {
            if (auto* box = qobject_cast<QMessageBox*>(d)) {
                messages << box->windowTitle() + ": " + box->text();
                box->accept();
                return;
            }
            // Dialogs that are neither a message box nor this window get no answer here.
            if (d == window.get()) {
                QApplication::setActiveWindow(d);
                // Pending events are handled first, so the scenario does not start ahead of them.
                QCoreApplication::processEvents();
                if (scenario) scenario();
            }
        });
    }
    void TearDown() override
    {
        GUI::SetModalAnswer({});
        // The window was built on a raw pointer to the document and therefore goes first.
        window.reset();
        doc.reset();
    }

    CSePa_Image* View() const { return window->CentralControls()->View(); }
    CSePa_MaskContainer* Masks() const { return doc->GetMaskContainer(); }
    CSePa_Painter* Painter() const { return doc->GetPainter(); }
    // The view position of an image pixel at the current zoom.
    QPoint ViewPos(int x, int y) const
    {
        // Scales by the painted rectangle and rounds to the nearest pixel: with the 600-pixel
        // picture painted 300 wide from left = 10, x = 101 lands at 10 + 51 = 61.
        const QRect r = View()->iPaintingRect();
        return QPoint(r.left() + int(double(x) * r.width() / pictures.w + 0.5),
                      r.top() + int(double(y) * r.height() / pictures.h + 0.5));
    }
    // A stroke of the current tool through image pixels.
    void Stroke(const std::vector<QPoint>& points)
    {
        // Needs at least one point, as front() and back() are read unchecked. The pointer is moved
        // to the start before the press; a single point gives a press, a move on the spot and a
        // release.
        CSePa_Image* view = View();
        QTest::mouseMove(view, ViewPos(points.front().x(), points.front().y()));
        QTest::mousePress(view, Qt::LeftButton, {}, ViewPos(points.front().x(), points.front().y()));
        for (const QPoint& p : points) QTest::mouseMove(view, ViewPos(p.x(), p.y()));
        QTest::mouseRelease(view, Qt::LeftButton, {}, ViewPos(points.back().x(), points.back().y()));
    }
    // Returns a copy, so a test can compare a mask before and after an action; empty when the
    // masks are not created or this one has no data.
    std::vector<unsigned short> Mask(unsigned index) const
    {
        if (!Masks()->IsCreated()) return {};
        const TSePa_MaskBuffer& m = Masks()->AccessMask(CSePa_MaskDescription(CSePa_MaskDescription::Standard, index));
        if (!m.Data()) return {};
        return std::vector<unsigned short>(m.Data(), m.Data() + m.SampleCount());
    }
    void FillMask(unsigned index, unsigned short value)
    {
        TSePa_MaskBuffer& m = Masks()->AccessMask(CSePa_MaskDescription(CSePa_MaskDescription::Standard, index));
        // A repeating pattern of seven values (100 gives 100 to 106) rather than a flat fill, so
        // shifted samples can show up. Above 65529 the sum wraps to small values.
        for (uint64_t k = 0; k < m.SampleCount(); ++k) m.Data()[k] = static_cast<unsigned short>(value + k % 7);
        // The loop writes straight into the buffer, so the occupied flag is set by hand.
        m.Param()->bOccupied = true;
    }

    SePaPictures pictures;
    std::unique_ptr<CSePa_Document> doc;
    std::unique_ptr<CSelectivePainter> window;
    // Called each time the window reaches the modal answer; left empty, nothing is done in the
    // window.
    std::function<void()> scenario;
    QStringList messages;
};
