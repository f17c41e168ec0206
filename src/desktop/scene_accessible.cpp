// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene_accessible.h"

#include "language_settings.h"
#include "scene_painter.h"
#include "scene_view.h"

#include <QAccessible>

namespace vemra {

namespace {

// One drawn text, addressed through its canvas and its place in the list.
class DrawnTextAccessible : public QAccessibleInterface {
public:
    DrawnTextAccessible(SceneView* view, int index)
        : m_view(view)
        , m_index(index) {}

    // Valid whenever a canvas was given; object() is null, so Qt reaches this interface only
    // through the id that textAccessible registers for it.
    bool isValid() const override { return m_view != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view->window()->windowHandle(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_view);
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::StaticText; }

    // The name comes from the text as drawn; the description is held as UTF-8 bytes with its own
    // length.
    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name:
            return QString::fromStdString(readable().text);
        case QAccessible::Description:
            return QString::fromUtf8(readable().description.data(),
                                     qsizetype(readable().description.size()));
        default:
            return {};
        }
    }
    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}

    // The box is turned into unzoomed pixels, scaled by the canvas zoom, then moved to screen
    // coordinates: a box at (10, 20) of 30 by 8 at zoom 2 becomes (20, 40) of 60 by 16 before the
    // move.
    QRect rect() const override {
        const QRectF box = toPixels(readable().box);
        const double zoom = m_view->zoom();
        const QRect local = QRectF(box.topLeft() * zoom, box.size() * zoom).toRect();
        return QRect(m_view->mapToGlobal(local.topLeft()), local.size());
    }

    // Hidden when the text is not shown or when the canvas itself is not visible.
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !readable().visible || !m_view->isVisible();
        return state;
    }

private:
    // Asked afresh on every call, so each property follows the form as it is now, not as it was
    // last announced.
    ReadableText readable() const { return m_view->announcer().text(m_index); }

    SceneView* m_view;
    int m_index;
};

// Matches the canvas by its class name, so only a SceneView gets a SceneAccessible.
QAccessibleInterface* sceneFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("vemra::SceneView") && object->isWidgetType()) {
        return new SceneAccessible(static_cast<SceneView*>(object));
    }
    return nullptr;
}

// Holds because sceneFactory builds each SceneAccessible on a SceneView.
SceneView* sceneOf(const QAccessibleInterface* iface) {
    return static_cast<SceneView*>(iface->object());
}

} // namespace

// The static initializer runs once, so the factory is installed once however often this is called.
void installSceneAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(sceneFactory);
        return true;
    }();
    (void)installed;
}

SceneAccessible::SceneAccessible(SceneView* view)
    : QAccessibleWidget(view, QAccessible::Canvas) {}

QString SceneAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Name) {
        return uiText("目盛り");
    }
    return QAccessibleWidget::text(kind);
}

// The count the announcer keeps, fixed by the texts it last recorded.
int SceneAccessible::childCount() const {
    return sceneOf(this)->announcer().count();
}

QAccessibleInterface* SceneAccessible::child(int index) const {
    return sceneOf(this)->textAccessible(index);
}

// A linear search, comparing against the interfaces registered for each index.
int SceneAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (int i = 0; i < childCount(); ++i) {
        if (sceneOf(this)->textAccessible(i) == child) {
            return i;
        }
    }
    return -1;
}

// Takes screen coordinates, as rect() gives; the first visible text in list order whose box holds
// the point wins.
QAccessibleInterface* SceneAccessible::childAt(int x, int y) const {
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface* text = child(i);
        if (!text->state().invisible && text->rect().contains(x, y)) {
            return text;
        }
    }
    return nullptr;
}

// Starts from the texts as they are now, so the first announceChanges reports only what changed
// after construction.
SceneAnnouncer::SceneAnnouncer(const Form& form)
    : m_form(form)
    , m_announced(readableTexts(form)) {}

// Rebuilds the whole list for one entry; at() throws for an index outside it.
ReadableText SceneAnnouncer::text(int index) const {
    return readableTexts(m_form).at(static_cast<std::size_t>(index));
}

// With no assistive technology active nothing is sent, yet the record is still replaced, so a
// later listener is not told of old changes.
void SceneAnnouncer::announceChanges(SceneView* view) {
    const bool listening = QAccessible::isActive();
    std::vector<ReadableText> now = readableTexts(m_form);
    for (std::size_t i = 0; i < now.size() && listening; ++i) {
        const ReadableText& text = now[i];
        const ReadableText& told = m_announced[i];
        QAccessibleInterface* accessible = view->textAccessible(static_cast<int>(i));
        if (text.visible != told.visible) {
            QAccessibleEvent event(accessible, text.visible ? QAccessible::ObjectShow
                                                            : QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&event);
        }
        if (text.text != told.text) {
            QAccessibleEvent event(accessible, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
        // Only a change of the left edge sends LocationChanged.
        if (text.box.left != told.box.left) {
            QAccessibleEvent event(accessible, QAccessible::LocationChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
    m_announced = std::move(now);
}

// Interfaces of the drawn texts live as long as the canvas; Qt owns them once registered.
QAccessibleInterface* SceneView::textAccessible(int index) {
    // Null for an index outside the announced texts.
    if (index < 0 || index >= m_announcer.count()) {
        return nullptr;
    }
    // Registered once, on the first request, one interface for each text counted then; later calls
    // reuse the stored ids.
    if (m_textIds.empty()) {
        for (int i = 0; i < m_announcer.count(); ++i) {
            m_textIds.push_back(
                QAccessible::registerAccessibleInterface(new DrawnTextAccessible(this, i)));
        }
    }
    return QAccessible::accessibleInterface(m_textIds[static_cast<std::size_t>(index)]);
}

} // namespace vemra
