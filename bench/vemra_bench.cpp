// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Timings of the handler cascades, full repaints and start-up, each beside
// the same figure for a minimal Qt window of the same size. After the usual
// table, a second one gives each figure against its goal and, where the
// minimal window has the same figure, as a ratio to it. Start-up of the whole
// process and its memory are measured from outside by bench/startup.sh.
#include "baseline_window.h"
#include "desktop/application_look.h"
#include "desktop/main_window.h"
#include "interaction/interaction.h"
#include "model/form.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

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

// Whether a run ended without figures. Google Benchmark 1.8 replaced the flag
// error_occurred with skipped (for an error or a SkipWithMessage); which one
// the installed version has is asked of the type, not of its version number.
template <class BenchmarkRun> bool hasNoFigures(const BenchmarkRun& run) {
    if constexpr (requires { run.skipped; }) {
        return run.skipped != decltype(run.skipped){};
    } else {
        return run.error_occurred;
    }
}

// The console table as usual, and the real time per iteration of every
// benchmark by name (the median when runs are repeated), for the summary.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that saved output stays plain text.
    RecordingReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (hasNoFigures(run)) {
                continue;
            }
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Iteration) {
                m_seconds.try_emplace(name, seconds);
            } else if (run.aggregate_name == "median") {
                m_seconds[name] = seconds;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    const double* seconds(const std::string& name) const {
        const auto found = m_seconds.find(name);
        return found == m_seconds.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, double> m_seconds;
};

struct SummaryRow {
    const char* label;
    const char* benchmark;
    const char* baseline; // the same figure for the minimal window, or null
    double goalSeconds;   // 0: no goal of its own
    bool inMicroseconds;  // otherwise milliseconds
};

// "  12.345 ms" or "   0.512 us": a time in the row's unit.
std::string timeText(double seconds, bool inMicroseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%9.3f %s", seconds * (inMicroseconds ? 1e6 : 1e3),
                  inMicroseconds ? "us" : "ms");
    return text;
}

void printSummary(const RecordingReporter& reporter) {
    const std::vector<SummaryRow> rows = {
        {"far-point cascade", "BM_FarPointCascade", nullptr, 20e-6, true},
        {"amplitude cascade", "BM_AmplitudeCascade", nullptr, 20e-6, true},
        {"near-point cascade", "BM_NearPointCascade", nullptr, 20e-6, true},
        {"target move", "BM_TargetMove", nullptr, 20e-6, true},
        {"distance-lens move", "BM_DistanceLensMove", nullptr, 20e-6, true},
        {"spectacle click", "BM_SpectacleClick", nullptr, 20e-6, true},
        {"clear", "BM_Clear", nullptr, 20e-6, true},
        {"repaint, pixel ratio 1", "BM_Repaint/1", "BM_BaselineRepaint/1", 2e-3, false},
        {"repaint, pixel ratio 2", "BM_Repaint/2", "BM_BaselineRepaint/2", 6e-3, false},
        {"construction to first frame", "BM_StartUp", "BM_BaselineStartUp", 0, false},
    };
    std::printf("\n%-28s %12s %12s %7s %12s\n", "real time per run", "vemra", "baseline", "ratio",
                "goal");
    for (const SummaryRow& row : rows) {
        const double* const vemra = reporter.seconds(row.benchmark);
        if (vemra == nullptr) {
            continue; // filtered out
        }
        std::printf("%-28s %s", row.label, timeText(*vemra, row.inMicroseconds).c_str());
        const double* const baseline =
            row.baseline != nullptr ? reporter.seconds(row.baseline) : nullptr;
        if (baseline != nullptr) {
            std::printf(" %s %7.1f", timeText(*baseline, row.inMicroseconds).c_str(),
                        *vemra / *baseline);
        } else {
            std::printf(" %12s %7s", "-", "-");
        }
        if (row.goalSeconds > 0) {
            std::printf(" <= %s %s\n", timeText(row.goalSeconds, row.inMicroseconds).c_str(),
                        *vemra <= row.goalSeconds ? "met" : "MISSED");
        } else {
            std::printf("    (see below)\n");
        }
    }
    std::printf("\nConstruction to first frame is timed inside this process, with Qt, the fonts\n"
                "and the display already set up. The start-up and memory goals (each at most\n"
                "1.2 x the baseline) are for a whole process up to its mapped window;\n"
                "bench/startup.sh measures both from outside.\n");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    vemra::applyApplicationLook();
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
