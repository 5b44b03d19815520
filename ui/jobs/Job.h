// Long work off the window's thread: one job at a time per owner, run on Qt's thread pool
// (QtConcurrent::run with a QPromise), watched from the window's thread (QFutureWatcher). The
// work says how far it got and learns whether it is to stop through TJobProgress; the window
// hears of it through signals, in order, on its own thread, with no timer polling. Whatever the
// work throws is caught there and shown in the program's error box when the job ends.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QString>

#include <functional>
#include <memory>

// Given to the work: its progress and whether it is to stop.
class TJobProgress {
public:
    explicit TJobProgress(QPromise<QString>& promise) : promise_(promise) {}
    // `done` of `total` steps (total 0: not yet counted); false once the job is to stop.
    bool Step(int done, int total);
    // A new stage of the work, said in words («Записывается файл…»): the steps are counted afresh.
    void Stage(const QString& text);
    bool Cancelled() const { return promise_.isCanceled(); }

private:
    QPromise<QString>& promise_;
    int total_ = -1;
};

class TJob : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(TJobProgress&)>;

    // `errorTitle`: the title of the error box a failure of the work is shown in.
    TJob(QObject* parent, const QString& errorTitle);
    // Waits for a running job, asked to stop first; it then says nothing.
    ~TJob() override;

    // Starts `work` on the thread pool; false (and nothing started) while a job runs. What the
    // work gives back it keeps in what it captures, to be read once Finished is emitted.
    bool Start(Work work);
    bool Running() const { return running_; }
    // Asks the work to stop at its next step; Finished follows when it has.
    void Cancel();
    bool CancelRequested() const { return running_ && future_.isCanceled(); }
    // Asks the work to stop and waits for it, here and now; no signal follows.
    void Stop();
    // What the last job that failed threw, as the error box said it.
    const QString& Error() const { return error_; }

signals:
    // The bar's steps: `done` of `total` (total 0: busy, not yet counted).
    void Progressed(int done, int total);
    // The work entered a stage of its own (TJobProgress::Stage).
    void StageEntered(const QString& text);
    // The work returned. `failed`: it threw (the error box has said why); `cancelled`: it was
    // asked to stop.
    void Finished(bool failed, bool cancelled);

private:
    void End();

    QString errorTitle_;
    QFuture<QString> future_;
    QFutureWatcher<QString> watcher_;
    std::shared_ptr<QString> thrown_;  // what the work threw, written by the work before it returns
    QString error_;
    bool running_ = false;
    int total_ = 0;
};
