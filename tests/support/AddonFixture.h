// Generated add-on packages for the add-on and texture tests: a package file
// with its catalogue, preset and texture folders beside it, texture files of
// seeded content, and a fresh home folder per test.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <optional>
#include <vector>

namespace AddonFixture {

struct STexture {
    QString name;
    int64_t bytes;
    uint32_t seed;
};

struct SPackage {
    QString fileName = "test.qbaddon";
    QString name = "Test";
    std::optional<int> family = 0;
    std::optional<int> hash;  // the product number when set
    std::optional<int> major = 4;
    std::optional<int> minor = 41;
    std::optional<int> build = 2511;
    QStringList groups;  // e.g. "textures_2d"
    QString ppxml = "test.xml";
    QString xml = "xml";
    QString settings = "settings";
    QString textures = "textures";
    QString presets = "test_";
    QStringList presetFiles = {"test_a.ini", "test_b.ini"};
    std::vector<STexture> textureFiles;
    QString catalogue;  // empty: a catalogue without texture sliders
};

// Writes the package into `folder` (created when missing); returns the
// package file's path.
QString WritePackage(const QString& folder, const SPackage& package);

// `bytes` bytes of seeded content.
QByteArray TextureBytes(int64_t bytes, uint32_t seed);
bool WriteFile(const QString& path, const QByteArray& bytes);

// A catalogue of operators, each with one texture slider ("Typ") spanning
// min..max, at the given version.
struct SOperator {
    QString kernel;
    int min;
    int max;
    int version = 0;
};
QString TextureCatalogue(const std::vector<SOperator>& operators);

// Points HOME at a fresh folder for the lifetime of the object.
class HomeScope {
public:
    HomeScope();
    ~HomeScope();
    QString Home() const { return m_Dir.path(); }
    // The per-user folder below the fresh home (ends with "/").
    QString UserFolder() const { return m_Dir.path() + "/HDR Quorbel 4 Pro/"; }
    // A scratch folder beside it for packages.
    QString Scratch() const { return m_Dir.path() + "/scratch/"; }

private:
    QTemporaryDir m_Dir;
    QByteArray m_Saved;
    bool m_bHadHome = false;
};

}  // namespace AddonFixture
