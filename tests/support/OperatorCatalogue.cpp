/*
 * Streams the XML once and files each element met after an operator's start tag under that
 * operator's kernel.
 */
#include "OperatorCatalogue.h"

#include <QFile>
#include <QXmlStreamReader>

std::map<std::string, std::vector<CatalogueControl>> CatalogueControls(const QString& path)
{
    std::map<std::string, std::vector<CatalogueControl>> m;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return m;
    QXmlStreamReader xml(&f);
    std::vector<CatalogueControl>* entry = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // Map entries stay in place when others are added, and a repeated kernel goes on filling
        // its first list.
        if (xml.name() == QLatin1String("operator"))
            entry = &m[xml.attributes().value(QLatin1String("kernel")).toString().toStdString()];
        else if (entry)
            entry->push_back({xml.name().toString(), xml.attributes().value(QLatin1String("name")).toString()});
    }
    return m;
}
