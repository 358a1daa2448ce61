/*
 * Lets the windows ask for fonts by Windows names while Qt draws with IPA fonts where the named
 * ones are absent.
 */
#include "app/frame/fonts.h"

#include <QStringList>

namespace tessel2 {

void installFontSubstitutions() {
    struct Substitution {
        const char* windowsName;
        QStringList ipaNames;
    };
    const QStringList gothic{"IPAGothic", "IPAゴシック"};
    // Order is preference: the fixed-width IPAGothic comes last, used when no proportional face is
    // found.
    const QStringList pGothic{"IPAPGothic", "IPA Pゴシック", "IPAGothic"};
    const QStringList mincho{"IPAMincho", "IPA明朝"};
    const QStringList pMincho{"IPAPMincho", "IPA P明朝", "IPAMincho"};
    const Substitution substitutions[] = {
        {"ＭＳ ゴシック", gothic},   {"MS Gothic", gothic},      {"ＭＳ Ｐゴシック", pGothic},
        {"MS PGothic", pGothic},     {"MS UI Gothic", pGothic},  {"ＭＳ 明朝", mincho},
        {"MS Mincho", mincho},       {"ＭＳ Ｐ明朝", pMincho},   {"MS PMincho", pMincho},
        {"Tahoma", pGothic},         {"MS Sans Serif", pGothic}, {"System", pGothic},
        {"Times New Roman", pMincho},
    };
    for (const Substitution& s : substitutions) QFont::insertSubstitutions(QString::fromUtf8(s.windowsName), s.ipaNames);
}

QFont windowFont(const char* name, int pixelSize) {
    QFont font(QString::fromUtf8(name));
    // A size in pixels does not vary with the screen's DPI, so text keeps its proportion to
    // windows laid out in pixels.
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace tessel2
