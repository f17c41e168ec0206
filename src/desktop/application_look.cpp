#include "application_look.h"

#include "fonts.h"

#include <QApplication>

namespace vemra {

void applyApplicationLook() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setFont(toQFont({FontFace::Dialog, 9.0, false, false}));
}

} // namespace vemra
