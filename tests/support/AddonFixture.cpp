/*
 * Builds add-on packages on disk and isolates the home folder. WritePackage writes the ini file
 * first, then fills the catalogue, preset and texture folders it names through WriteFile,
 * TextureCatalogue and TextureBytes. Content depends only on the arguments, so a test can
 * recompute the expected bytes. HomeScope swaps a process-wide variable, so it must exist before
 * the tested code reads HOME.
 */
#include "AddonFixture.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <cstdlib>

namespace AddonFixture {

QString WritePackage(const QString& folder, const SPackage& p)
{
    QDir().mkpath(folder);
    const QString base = QDir(folder).absolutePath() + "/";
    const QString path = base + p.fileName;
    {
        // QSettings merges with a file already at this path, so keys from an earlier package stay
        // unless they are overwritten here.
        QSettings s(path, QSettings::IniFormat);
        s.beginGroup("Addon");
        s.setValue("name", p.name);
        for (const QString& g : p.groups) s.setValue(g, true);
        s.setValue("ppxml", p.ppxml);
        s.setValue("settings", p.settings);
        s.setValue("textures", p.textures);
        s.setValue("xml", p.xml);
        s.setValue("presets", p.presets);
        // An unset optional leaves its key out altogether, which a reader can tell apart from a
        // stored 0.
        if (p.hash) s.setValue("hash", *p.hash);
        s.setValue("addonversion", 1);
        if (p.family) s.setValue("family", *p.family);
        if (p.major) s.setValue("majorversion", *p.major);
        if (p.minor) s.setValue("minorversion", *p.minor);
        if (p.build) s.setValue("buildversion", *p.build);
        s.endGroup();
        s.sync();
    }
    // An empty folder name means the package's own folder: with xml empty, test.xml lands right
    // beside the package file.
    const QString xmlDir = base + (p.xml.isEmpty() ? QString() : p.xml + "/");
    QDir().mkpath(xmlDir);
    if (!p.ppxml.isEmpty() && !p.ppxml.contains('/'))
        WriteFile(xmlDir + p.ppxml, (p.catalogue.isEmpty() ? TextureCatalogue({}) : p.catalogue).toUtf8());
    const QString presetDir = base + (p.settings.isEmpty() ? QString() : p.settings + "/");
    QDir().mkpath(presetDir);
    for (const QString& f : p.presetFiles)
        WriteFile(presetDir + f, QByteArray("[Preset]\nname=") + f.toUtf8() + "\n");
    const QString textureDir = base + (p.textures.isEmpty() ? QString() : p.textures + "/");
    QDir().mkpath(textureDir);
    for (const STexture& t : p.textureFiles) WriteFile(textureDir + t.name, TextureBytes(t.bytes, t.seed));
    return path;
}

QByteArray TextureBytes(int64_t bytes, uint32_t seed)
{
    QByteArray out(qsizetype(bytes), Qt::Uninitialized);
    // Unsigned arithmetic wraps, so any seed works. Seed 0 starts at 12345, the first step gives
    // 2644521496, and bits 16 to 23 of that yield the byte 160.
    uint32_t state = seed * 2654435761U + 12345U;
    for (qsizetype i = 0; i < out.size(); ++i) {
        state = state * 214013U + 2531011U;
        out[i] = char((state >> 16) & 0xFF);
    }
    return out;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString TextureCatalogue(const std::vector<SOperator>& operators)
{
    QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<operators>\n";
    // One arg() call replaces both %2 markers, so kernel supplies the name as well.
    for (const SOperator& o : operators)
        xml += QString("  <operator visible=\"1\" version=\"%1\" name=\"%2\" kernel=\"%2\" type=\"artwork\" "
                       "precalcSmooth=\"0\">\n"
                       "    <slider visible=\"1\" version=\"0\" hastexture=\"1\" name=\"Typ\" min=\"%3\" max=\"%4\" "
                       "default=\"0\" grating=\"0\"/>\n  </operator>\n")
                   .arg(o.version)
                   .arg(o.kernel)
                   .arg(o.min)
                   .arg(o.max);
    return xml + "</operators>\n";
}

HomeScope::HomeScope()
{
    // qgetenv returns an empty array for both an unset and an empty HOME; the flag keeps them
    // apart for the destructor.
    m_bHadHome = qEnvironmentVariableIsSet("HOME");
    m_Saved = qgetenv("HOME");
    qputenv("HOME", m_Dir.path().toLocal8Bit());
    QDir().mkpath(Scratch());
}

// The body runs before m_Dir is destroyed, so HOME is restored before its temporary folder is
// deleted.
HomeScope::~HomeScope()
{
    if (m_bHadHome)
        qputenv("HOME", m_Saved);
    else
        qunsetenv("HOME");
}

}  // namespace AddonFixture
