#include "ui/shell/fonts.h"

#include <QStringList>

namespace {
QFont make(const char16_t* face, int pixelSize, bool bold) {
    Fonts::install();
    QFont f(QString::fromUtf16(face));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    // The IPA faces hold every character the program draws; without this, each new
    // face and script first asks fontconfig for a whole list of fallback fonts.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}
}  // namespace

void Fonts::install() {
    static bool done = false;
    if (done) return;
    done = true;
    // fontconfig knows no alias for these names and would fall to a Latin face.
    QFont::insertSubstitutions(QString::fromUtf16(u"ＭＳ ゴシック"),
                               (QStringList() << QStringLiteral("IPAGothic") << QStringLiteral("IPAexGothic")
                                              << QStringLiteral("Noto Sans Mono CJK JP")));
    QFont::insertSubstitutions(QString::fromUtf16(u"ＭＳ Ｐゴシック"),
                               (QStringList() << QStringLiteral("IPAPGothic") << QStringLiteral("IPAexGothic")
                                              << QStringLiteral("Noto Sans CJK JP")));
    QFont::insertSubstitutions(QString::fromUtf16(u"ＭＳ Ｐ明朝"),
                               (QStringList() << QStringLiteral("IPAPMincho") << QStringLiteral("IPAexMincho")
                                              << QStringLiteral("Noto Serif CJK JP")));
}

QFont Fonts::gothic(int px, bool bold) { return make(u"ＭＳ ゴシック", px, bold); }
QFont Fonts::pGothic(int px, bool bold) { return make(u"ＭＳ Ｐゴシック", px, bold); }
QFont Fonts::pMincho(int px, bool bold) { return make(u"ＭＳ Ｐ明朝", px, bold); }
