// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "spoken_accessible.h"

#include "model_scroll_bar.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace vemra {

namespace {

// A scroll bar whose value is said as the student reads it, not in scroll units.
class ScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ScrollBarAccessible(ModelScrollBar* bar)
        : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    // Handing out this object as the value interface lets assistive technology read and set the
    // bar's value. Every other interface type is left to QAccessibleWidget.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // Value and Description both give the bar's value text, so readers say the text rather than
    // the number. When that text is empty, Qt's default text is used.
    QString text(QAccessible::Text kind) const override {
        if ((kind == QAccessible::Value || kind == QAccessible::Description) &&
            !bar()->valueText().isEmpty()) {
            return bar()->valueText();
        }
        return QAccessibleWidget::text(kind);
    }

    // The numbers are in the bar's own scroll units. A value set through assistive technology is
    // converted with toInt() and passed to setValue.
    QVariant currentValue() const override { return bar()->value(); }
    void setCurrentValue(const QVariant& value) override { bar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return bar()->singleStep(); }

private:
    // widget() returns the object given to the constructor, which is a ModelScrollBar.
    ModelScrollBar* bar() const { return static_cast<ModelScrollBar*>(widget()); }
};

class SpokenStatusAccessible : public QAccessibleWidget {
public:
    explicit SpokenStatusAccessible(SpokenStatus* status)
        : QAccessibleWidget(status, QAccessible::StatusBar) {}

    // Name and Value both return the last announcement, so a NameChanged event makes a reader say
    // the new text.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name || kind == QAccessible::Value) {
            return static_cast<SpokenStatus*>(widget())->text();
        }
        return QAccessibleWidget::text(kind);
    }
};

// Classes are matched by their namespaced meta-object name. For any other class this factory
// returns nullptr, so Qt falls back to its other factories.
QAccessibleInterface* spokenFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("vemra::ModelScrollBar") && object->isWidgetType()) {
        return new ScrollBarAccessible(static_cast<ModelScrollBar*>(object));
    }
    if (className == QLatin1String("vemra::SpokenStatus") && object->isWidgetType()) {
        return new SpokenStatusAccessible(static_cast<SpokenStatus*>(object));
    }
    return nullptr;
}

} // namespace

void installSpokenAccessibility() {
    // A static local is initialised once, even across threads, so repeated calls install the
    // factory only once.
    static const bool installed = [] {
        QAccessible::installFactory(spokenFactory);
        return true;
    }();
    (void)installed;
}

SpokenStatus::SpokenStatus(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("announcement"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0); // no room taken, nothing drawn
}

// The text is stored before the checks, so text() and the accessible name follow the last call
// even when nothing is said. Empty text is never announced.
void SpokenStatus::announce(const QString& text) {
    m_text = text;
    if (!QAccessible::isActive() || text.isEmpty()) {
        return;
    }
    // A status whose name changes is read out by screen readers on every Qt;
    // Qt 6.8 can also say it as an announcement.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // A polite announcement waits for the current speech to finish rather than interrupting it.
    QAccessibleAnnouncementEvent said(this, text);
    said.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&said);
#endif
}

} // namespace vemra
