// The peer of the start-up benchmark: a bare Qt Widgets window that paints one line of text and
// says so on standard error the first time it has painted.
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace {

class LineWindow : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawText(20, 40, "Soft rain on the roof, soft rain on the sea.");
        if (!painted_) {
            painted_ = true;
            std::fprintf(stderr, "painted\n");
            std::fflush(stderr);
        }
    }

  private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    LineWindow window;
    window.resize(400, 120);
    window.show();
    return app.exec();
}
