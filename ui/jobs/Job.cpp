#include "Job.h"

#include "Vcl.h"

#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <new>

bool TJobProgress::Step(int done, int total)
{
    if (total != total_) {
        // The range goes first: a new range starts the value afresh.
        promise_.setProgressRange(0, std::max(0, total));
        total_ = total;
    }
    promise_.setProgressValue(done);
    return !promise_.isCanceled();
}

void TJobProgress::Stage(const QString& text)
{
    // A result a stage: results reach the watcher one by one, none dropped (progress values
    // are thinned out to a few a second).
    promise_.addResult(text);
    total_ = -1;
    promise_.setProgressRange(0, 0);
}

TJob::TJob(QObject* parent, const QString& errorTitle) : QObject(parent), errorTitle_(errorTitle)
{
    connect(&watcher_, &QFutureWatcher<QString>::progressRangeChanged, this, [this](int, int maximum) {
        if (!running_)
            return;
        total_ = maximum;
        emit Progressed(0, total_);
    });
    connect(&watcher_, &QFutureWatcher<QString>::progressValueChanged, this, [this](int value) {
        if (running_)
            emit Progressed(value, total_);
    });
    connect(&watcher_, &QFutureWatcher<QString>::resultReadyAt, this, [this](int index) {
        if (running_)
            emit StageEntered(future_.resultAt(index));
    });
    connect(&watcher_, &QFutureWatcher<QString>::finished, this, &TJob::End);
}

TJob::~TJob() { Stop(); }

bool TJob::Start(Work work)
{
    if (running_)
        return false;
    auto error = std::make_shared<QString>();
    thrown_ = error;
    total_ = 0;
    future_ = QtConcurrent::run([work = std::move(work), error](QPromise<QString>& promise) {
        TJobProgress progress(promise);
        try {
            work(progress);
        } catch (const std::bad_alloc&) {
            *error = "Не хватило памяти.";
        } catch (const std::exception& e) {
            *error = QString::fromLocal8Bit(e.what());
        } catch (...) {
            *error = "Неизвестная ошибка.";
        }
    });
    running_ = true;
    watcher_.setFuture(future_);
    return true;
}

void TJob::Cancel()
{
    if (running_)
        future_.cancel();
}

void TJob::Stop()
{
    if (!running_)
        return;
    // What the watcher has still to say of this job is dropped (a later Start drops it from
    // the queue; until then it finds no job running).
    running_ = false;
    future_.cancel();
    future_.waitForFinished();
}

void TJob::End()
{
    if (!running_)
        return;
    running_ = false;
    const bool cancelled = future_.isCanceled();
    const bool failed = thrown_ && !thrown_->isEmpty();
    if (failed) {
        error_ = *thrown_;
        vcl::ShowErrorBox(errorTitle_, error_);
    }
    emit Finished(failed, cancelled);
}
