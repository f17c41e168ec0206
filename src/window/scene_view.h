// The canvas under the windowed widgets: paints the drawn elements and shows
// their tooltips.
#pragma once

#include "form.h"

#include <QWidget>

namespace vemra {

class SceneView : public QWidget {
    Q_OBJECT
public:
    SceneView(const Form& form, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    const Form& m_form;
};

} // namespace vemra
