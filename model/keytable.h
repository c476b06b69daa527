// A plain state struct's keys in an INI settings file: one table of
// {key, type, field} that the writer and the reader both walk, so every key
// is spelled once, and a reader fills the whole struct before anything acts
// on it, so no read order can undo another key.
//
// Reading starts from the struct the caller hands in (its defaults, or the
// state that a missing key keeps) and overwrites only what the file holds in
// a readable form; writing stores every key of the table.
#pragma once

#include <QSettings>
#include <QString>

#include <cstddef>
#include <limits>

namespace KeyTable {

// The C++ type of a field; the settings file writes each as plain text
// (bools as "true"/"false", floats and doubles as their shortest decimals).
enum EType { eBool, eInt, eUInt, eInt64, eFloat, eDouble, eString };

inline constexpr double kNoLimit = std::numeric_limits<double>::infinity();

template <class S>
struct TKey {
    const char* name;
    EType type;
    // The field of the struct the key holds.
    void* (*field)(S& state);
    // What a file may set: an int outside lo..hi is not applied (the field
    // keeps its value); a float or a double is limited to lo..hi.
    double lo = -kNoLimit;
    double hi = kNoLimit;
};

// A field accessor for the table: HDRQ_KEY_FIELD(SState, m_iRow).
#define HDRQ_KEY_FIELD(S, member) [](S& s) -> void* { return &s.member; }

// One key onto `field` (of `type`). False, with the field unchanged, when
// the key is missing or its value is not one of the type: a bool other than
// true/false/1/0, text that is not a number, a number that is not finite, an
// int outside lo..hi.
bool ReadValue(const QSettings& settings, const QString& key, EType type, void* field, double lo = -kNoLimit,
               double hi = kNoLimit);
void WriteValue(QSettings& settings, const QString& key, EType type, const void* field);

// `prefix` goes before every key's name (a group written per record).
template <class S, std::size_t N>
void Read(const QSettings& settings, const TKey<S> (&keys)[N], S& state, const QString& prefix = QString())
{
    for (const TKey<S>& key : keys)
        ReadValue(settings, prefix + key.name, key.type, key.field(state), key.lo, key.hi);
}

template <class S, std::size_t N>
void Write(QSettings& settings, const TKey<S> (&keys)[N], const S& state, const QString& prefix = QString())
{
    // The accessors only point at the field; nothing is changed through them.
    S& fields = const_cast<S&>(state);
    for (const TKey<S>& key : keys) WriteValue(settings, prefix + key.name, key.type, key.field(fields));
}

// Whether the file holds every key of the table (values that belong
// together and are read only as a whole).
template <class S, std::size_t N>
bool ContainsAll(const QSettings& settings, const TKey<S> (&keys)[N])
{
    for (const TKey<S>& key : keys)
        if (!settings.contains(key.name)) return false;
    return true;
}

}  // namespace KeyTable
