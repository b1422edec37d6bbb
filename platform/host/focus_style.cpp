// The look of the keyboard focus in dialogs and message boxes: the toolkit's own style draws a
// focused push button with the same frame as the default button, so that the user cannot see
// which of them Enter and Space would press. The focused button also gets a dotted rectangle
// inside its frame, as in the classic look.
#include "platform/host/host_window.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace win16::host {
namespace {

// How far inside a button's outer edge the focus rectangle lies.
constexpr int kFocusInset = 3;

class FocusFrameStyle : public QProxyStyle {
  public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element != CE_PushButton || (option->state & State_HasFocus) == 0)
            return;
        painter->save();
        painter->setPen(QPen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(
            option->rect.adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1));
        painter->restore();
    }
};

} // namespace

void InstallFocusStyle() {
    QApplication::setStyle(new FocusFrameStyle);
}

} // namespace win16::host
