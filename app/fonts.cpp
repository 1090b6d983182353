#include "fonts.h"

#include <QFont>
#include <QStringList>

namespace app {

void installFontSubstitutions() {
  static const bool installed = [] {
    // fontconfig's own choice for 宋体 under a Chinese locale is a sans face; these are
    // Song faces, in order of how close their metrics are.
    const QStringList songFaces = {QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                                   QStringLiteral("AR PL SungtiL GB"),
                                   QStringLiteral("AR PL UMing CN"),
                                   QStringLiteral("Noto Serif CJK SC")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), songFaces);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), songFaces.mid(1));
    return true;
  }();
  (void)installed;
}

}  // namespace app
