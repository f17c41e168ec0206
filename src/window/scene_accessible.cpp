/*
 * Exposes the labels drawn on the canvas to assistive technology. SceneAnnouncer picks the
 * meaningful labels, front to back, and records each one's caption, visibility and left edge.
 * announceChanges compares the labels against that record and sends show, hide, name and location
 * events. SceneAccessible presents the canvas as a Canvas with one StaticText child per picked
 * label. SceneView::textAccessible registers all of these children at the first request.
 * installSceneAccessibility must run before Qt first queries a SceneView, so that the factory
 * hands out SceneAccessible.
 */
#include "scene_accessible.h"

#include "scene_painter.h"
#include "scene_view.h"

#include <QAccessible>

namespace vemra {

namespace {

// The scale numbers and the arrows are read from the legends around them;
// every other label carries a result or a meaning of its own.
bool carriesMeaning(const Widget& widget) {
    if (widget.kind() != WidgetKind::Label) {
        return false;
    }
    const std::string& name = widget.name();
    // rfind with position 0 is a starts-with test, so only names beginning with these prefixes are
    // excluded.
    return name.rfind("Label2(", 0) != 0 && name.rfind("Label3(", 0) != 0;
}

// One drawn text, addressed through its canvas and its place in the list.
class DrawnTextAccessible : public QAccessibleInterface {
public:
    // index is the label's position in the announcer's list. That list is filled only in the
    // announcer's constructor, so the index stays valid for the canvas's lifetime.
    DrawnTextAccessible(SceneView* view, int index)
        : m_view(view)
        , m_index(index) {}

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

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name:
            return QString::fromStdString(label().caption());
        case QAccessible::Description:
            return QString::fromStdString(label().tooltip());
        default:
            return {};
        }
    }
    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}

    // The label's rect is in twips relative to the canvas; it is converted to pixels and then
    // moved to screen coordinates. For example, a left edge of 2700 twips becomes 180 px from the
    // canvas origin.
    QRect rect() const override {
        const QRect local = toPixels(label().rect()).toRect();
        return QRect(m_view->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        // A label counts as invisible when it is hidden itself or when the whole canvas is not
        // shown.
        state.invisible = !label().visible() || !m_view->isVisible();
        return state;
    }

private:
    // at() throws on an index outside the list rather than reading past it.
    const Label& label() const { return *m_view->announcer().labels().at(m_index); }

    SceneView* m_view;
    int m_index;
};

QAccessibleInterface* sceneFactory(const QString& className, QObject* object) {
    // The comparison uses the class name Qt reports for the object. Returning nullptr for every
    // other class leaves those objects to Qt's other factories.
    if (className == QLatin1String("vemra::SceneView") && object->isWidgetType()) {
        return new SceneAccessible(static_cast<SceneView*>(object));
    }
    return nullptr;
}

SceneView* sceneOf(const QAccessibleInterface* iface) {
    return static_cast<SceneView*>(iface->object());
}

} // namespace

void installSceneAccessibility() {
    // The static local is initialised once, so the factory is installed a single time however many
    // canvases are constructed.
    static const bool installed = [] {
        QAccessible::installFactory(sceneFactory);
        return true;
    }();
    (void)installed;
}

SceneAccessible::SceneAccessible(SceneView* view)
    : QAccessibleWidget(view, QAccessible::Canvas, QStringLiteral("目盛り")) {}

int SceneAccessible::childCount() const {
    return static_cast<int>(sceneOf(this)->announcer().labels().size());
}

QAccessibleInterface* SceneAccessible::child(int index) const {
    return sceneOf(this)->textAccessible(index);
}

// This is a linear search by pointer. It works because textAccessible returns the same registered
// interface for an index on every call.
int SceneAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (int i = 0; i < childCount(); ++i) {
        if (sceneOf(this)->textAccessible(i) == child) {
            return i;
        }
    }
    return -1;
}

// x and y are screen coordinates, matching the children's rect(). When texts overlap, the first
// match wins, and children are ordered front to back.
QAccessibleInterface* SceneAccessible::childAt(int x, int y) const {
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface* text = child(i);
        if (!text->state().invisible && text->rect().contains(x, y)) {
            return text;
        }
    }
    return nullptr;
}

SceneAnnouncer::SceneAnnouncer(const Form& form) {
    const auto& order = form.drawOrder();
    // Walking the draw order backwards puts the frontmost label first, which is the one childAt
    // prefers.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (carriesMeaning(**it)) {
            const auto* label = static_cast<const Label*>(*it);
            m_labels.push_back(label);
            m_announced.push_back({label->caption(), label->visible(), label->left()});
        }
    }
}

void SceneAnnouncer::announceChanges(SceneView* view) {
    // When no client is listening, no events are built, but the record is still updated below, so
    // a client that connects later is not told of stale changes.
    const bool listening = QAccessible::isActive();
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        const Label& label = *m_labels[i];
        Announced& told = m_announced[i];
        if (listening) {
            QAccessibleInterface* text = view->textAccessible(static_cast<int>(i));
            // Each kind of change gets its own event. A label that is shown with a new caption
            // therefore produces both ObjectShow and NameChanged.
            if (label.visible() != told.visible) {
                QAccessibleEvent event(text, label.visible() ? QAccessible::ObjectShow
                                                             : QAccessible::ObjectHide);
                QAccessible::updateAccessibility(&event);
            }
            if (label.caption() != told.caption) {
                QAccessibleEvent event(text, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&event);
            }
            if (label.left() != told.left) {
                QAccessibleEvent event(text, QAccessible::LocationChanged);
                QAccessible::updateAccessibility(&event);
            }
        }
        told = {label.caption(), label.visible(), label.left()};
    }
}

// Interfaces of the drawn texts live as long as the canvas; Qt owns them once registered.
QAccessibleInterface* SceneView::textAccessible(int index) {
    // A negative or too large index yields nullptr instead of registering anything.
    if (index < 0 || index >= static_cast<int>(m_announcer.labels().size())) {
        return nullptr;
    }
    // All interfaces are registered together at the first request, and their ids are kept so that
    // the canvas's destructor can delete them.
    if (m_textIds.empty()) {
        for (int i = 0; i < static_cast<int>(m_announcer.labels().size()); ++i) {
            m_textIds.push_back(
                QAccessible::registerAccessibleInterface(new DrawnTextAccessible(this, i)));
        }
    }
    return QAccessible::accessibleInterface(m_textIds[static_cast<std::size_t>(index)]);
}

} // namespace vemra
