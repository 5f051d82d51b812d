#include "ui/AccessKeys.h"

#include <QSet>

namespace orvella {

QStringList withAccessKeys(const QStringList& captions)
{
    QStringList result;
    result.reserve(captions.size());
    QSet<QChar> taken;
    for (const QString& caption : captions) {
        QString marked;
        bool chosen = false;
        for (const QChar c : caption) {
            if (c == u'&') {
                marked += QStringLiteral("&&");
                continue;
            }
            if (!chosen && c.isLetterOrNumber() && !taken.contains(c.toUpper())) {
                taken.insert(c.toUpper());
                marked += u'&';
                chosen = true;
            }
            marked += c;
        }
        result.append(marked);
    }
    return result;
}

} // namespace orvella
