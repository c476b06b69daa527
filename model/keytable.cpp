/*
 * Moves single values between a settings file and a field reached through an untyped pointer, with
 * the type tag deciding the cast. Reading goes through trimmed text, then a type check, then the
 * limits, and the field is assigned last, so a refused value leaves it as it was. Writing stores
 * the value in its own type without checking limits.
 */
#include "keytable.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

namespace KeyTable {

namespace {

// Ignores case and surrounding blanks, so " TRUE " is true, while "yes" or "2" fails and leaves
// *out alone.
bool ParseBool(const QVariant& v, bool* out)
{
    const QString text = v.toString().trimmed().toLower();
    if (text == "true" || text == "1") {
        *out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        *out = false;
        return true;
    }
    return false;
}

}  // namespace

// The field must really have the type that the tag names, because the casts below cannot check it.
bool ReadValue(const QSettings& settings, const QString& key, EType type, void* field, double lo, double hi)
{
    if (!settings.contains(key)) return false;
    const QVariant v = settings.value(key);
    bool ok = false;
    switch (type) {
    case eBool: {
        bool b = false;
        if (!ParseBool(v, &b)) return false;
        *static_cast<bool*>(field) = b;
        return true;
    }
    case eInt: {
        const int i = v.toString().trimmed().toInt(&ok);
        // Refused rather than clamped: with limits 0 to 10, "11" leaves the field unchanged, and
        // "3.7" already fails the conversion.
        if (!ok || i < lo || i > hi) return false;
        *static_cast<int*>(field) = i;
        return true;
    }
    case eUInt: {
        const uint u = v.toString().trimmed().toUInt(&ok);
        if (!ok || u < lo || u > hi) return false;
        *static_cast<unsigned*>(field) = u;
        return true;
    }
    case eInt64: {
        const qint64 i = v.toString().trimmed().toLongLong(&ok);
        // The limits are doubles, so a value beyond 2^53 is rounded for the comparison only; the
        // stored number stays exact.
        if (!ok || double(i) < lo || double(i) > hi) return false;
        *static_cast<qint64*>(field) = i;
        return true;
    }
    case eFloat: {
        // The shortest decimal of a float reads back as that float.
        const double d = v.toString().trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(d)) return false;
        const float f = float(std::clamp(d, lo, hi));
        // The first test covers the double only: without limits, 1e39 is a finite double but too
        // large for a float, so it is refused here.
        if (!std::isfinite(f)) return false;
        *static_cast<float*>(field) = f;
        return true;
    }
    case eDouble: {
        const double d = v.toString().trimmed().toDouble(&ok);
        // Not-a-number must be refused before the clamp, which would let it through. A finite 12
        // with limits 0 to 10 becomes 10.
        if (!ok || !std::isfinite(d)) return false;
        *static_cast<double*>(field) = std::clamp(d, lo, hi);
        return true;
    }
    case eString:
        // A text written by hand without quotes ("Sonnenuntergang, Meer")
        // reads as a list of its comma-separated parts; it is the same text.
        *static_cast<QString*>(field) =
            v.typeId() == QMetaType::QStringList ? v.toStringList().join(", ") : v.toString();
        return true;
    }
    return false;
}

void WriteValue(QSettings& settings, const QString& key, EType type, const void* field)
{
    switch (type) {
    case eBool:
        settings.setValue(key, *static_cast<const bool*>(field));
        break;
    case eInt:
        settings.setValue(key, *static_cast<const int*>(field));
        break;
    case eUInt:
        settings.setValue(key, *static_cast<const unsigned*>(field));
        break;
    case eInt64:
        settings.setValue(key, *static_cast<const qint64*>(field));
        break;
    case eFloat:
        settings.setValue(key, *static_cast<const float*>(field));
        break;
    case eDouble:
        settings.setValue(key, *static_cast<const double*>(field));
        break;
    case eString:
        settings.setValue(key, *static_cast<const QString*>(field));
        break;
    }
}

}  // namespace KeyTable
