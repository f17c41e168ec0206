// Timings of the handler cascades, full repaints and start-up, each beside
// the same figure for a minimal Qt window of the same size.
#include "baseline_window.h"
#include "interaction/interaction.h"
#include "window/fonts.h"
#include "window/form.h"
#include "window/main_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>

namespace {

using namespace vemra;

class SilentDesktop : public MessagePort, public PrinterPort, public SessionPort {
public:
    void showMessage(std::string_view /*text*/) override {}
    void printWindow() override {}
    void endProgram() override {}
};

struct Model {
    Form form;
    SilentDesktop desktop;
    Interaction interaction{form, desktop, desktop, desktop};
};

// One handler cascade per iteration: the bar moves between two values.
void alternate(benchmark::State& state, const char* bar, int first, int second,
               void (*prepare)(Form&) = nullptr) {
    Model model;
    if (prepare != nullptr) {
        prepare(model.form);
    }
    auto& scrollBar = model.form.get<ScrollBar>(bar);
    bool flip = false;
    for (auto _ : state) {
        scrollBar.setValue(flip ? first : second);
        flip = !flip;
    }
}

void BM_FarPointCascade(benchmark::State& state) {
    alternate(state, "HScroll1", 36, 42);
}
void BM_AmplitudeCascade(benchmark::State& state) {
    alternate(state, "HScroll6", 12, 20);
}
void BM_NearPointCascade(benchmark::State& state) {
    alternate(state, "HScroll2", 44, 52);
}
void BM_TargetMove(benchmark::State& state) {
    alternate(state, "HScroll3", 38, 44);
}
void BM_DistanceLensMove(benchmark::State& state) {
    alternate(state, "HScroll4", 30, 38, [](Form& form) { form.Command2.click(); });
}

void BM_SpectacleClick(benchmark::State& state) {
    Model model;
    for (auto _ : state) {
        model.form.Command3.click();
    }
}

void BM_Clear(benchmark::State& state) {
    Model model;
    for (auto _ : state) {
        model.form.CLEAR.click();
    }
}

QImage frameImage(const QWidget& window, qreal ratio) {
    QImage image(window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

// A full repaint of every widget, through the widgets' own paint routines.
template <class Window> void repaint(benchmark::State& state, Window& window) {
    const qreal ratio = static_cast<qreal>(state.range(0));
    QImage image = frameImage(window, ratio);
    for (auto _ : state) {
        window.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_Repaint(benchmark::State& state) {
    Model model;
    MainWindow window(model.form);
    model.form.HScroll1.setValue(36);
    model.form.HScroll3.setValue(40);
    model.form.Command2.click();
    model.form.Command3.click();
    window.syncFromModel();
    repaint(state, window);
}

void BM_BaselineRepaint(benchmark::State& state) {
    bench::BaselineWindow window;
    repaint(state, window);
}

// Construction of the window to its first rendered frame.
void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        auto model = std::make_unique<Model>();
        MainWindow window(model->form);
        QImage image = frameImage(window, 1);
        window.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_BaselineStartUp(benchmark::State& state) {
    for (auto _ : state) {
        bench::BaselineWindow window;
        QImage image = frameImage(window, 1);
        window.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_FarPointCascade);
BENCHMARK(BM_AmplitudeCascade);
BENCHMARK(BM_NearPointCascade);
BENCHMARK(BM_TargetMove);
BENCHMARK(BM_DistanceLensMove);
BENCHMARK(BM_SpectacleClick);
BENCHMARK(BM_Clear);
BENCHMARK(BM_Repaint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineStartUp)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setFont(toQFont({FontFace::Dialog, 9.0, false, false}));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
