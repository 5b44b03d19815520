// The job runner: the work runs off the window's thread, its progress and stages reach the
// window in order, «Отмена» stops it, what it throws is shown in the error box, and a job
// stopped with its window says nothing more.
#include "ErrorBox.h"
#include "Job.h"

#include <QApplication>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <stdexcept>

class JobTest : public QObject {
    Q_OBJECT

private:
    QStringList errors;

private slots:
    void init()
    {
        errors.clear();
        zvltest::CaughtErrorBox = [this](const QString& m) { errors << m; };
        QTest::failOnWarning(QRegularExpression("QBasicTimer|startTimer|killTimer"));
    }
    void cleanup() { zvltest::CaughtErrorBox = nullptr; }

    void runsOffTheWindowAndSaysHowFar()
    {
        TJob job(nullptr, "Задача");
        QSignalSpy progressed(&job, &TJob::Progressed);
        QSignalSpy stages(&job, &TJob::StageEntered);
        QSignalSpy finished(&job, &TJob::Finished);
        QThread* window = QThread::currentThread();
        QThread* worker = nullptr;
        QVERIFY(job.Start([&worker](TJobProgress& p) {
            worker = QThread::currentThread();
            for (int i = 1; i <= 3; ++i)
                p.Step(i, 3);
            p.Stage("Записывается файл…");
            p.Step(5, 5);
        }));
        QVERIFY(job.Running());
        QVERIFY(!job.Start([](TJobProgress&) {}));  // one at a time
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].toBool(), false);
        QCOMPARE(finished[0][1].toBool(), false);
        QVERIFY(!job.Running());
        QVERIFY(worker && worker != window);
        QCOMPARE(stages.size(), 1);
        QCOMPARE(stages[0][0].toString(), QString("Записывается файл…"));
        // The last step of each stage arrives (steps between may be thinned out), the total of its stage with it.
        QVERIFY(!progressed.isEmpty());
        bool sawThree = false;
        for (const QList<QVariant>& p : progressed)
            sawThree = sawThree || (p[0].toInt() == 3 && p[1].toInt() == 3);
        QVERIFY(sawThree);
        QCOMPARE(progressed.last()[0].toInt(), 5);
        QCOMPARE(progressed.last()[1].toInt(), 5);
        QVERIFY(errors.isEmpty());
    }

    // Whatever the work throws ends the job as failed, the box saying what.
    void thrownIsShownInTheErrorBox_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("said");
        QTest::newRow("runtime_error") << 0 << "файл занят";
        QTest::newRow("bad_alloc") << 1 << "Не хватило памяти.";
        QTest::newRow("not an exception") << 2 << "Неизвестная ошибка.";
    }
    void thrownIsShownInTheErrorBox()
    {
        QFETCH(int, kind);
        QFETCH(QString, said);
        TJob job(nullptr, "Задача");
        QSignalSpy finished(&job, &TJob::Finished);
        job.Start([kind](TJobProgress&) {
            if (kind == 0)
                throw std::runtime_error("файл занят");
            if (kind == 1)
                throw std::bad_alloc();
            throw 42;
        });
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished[0][0].toBool(), true);
        QCOMPARE(errors, QStringList{said});
        QCOMPARE(job.Error(), said);
        // The next job runs as usual.
        errors.clear();
        job.Start([](TJobProgress&) {});
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished[1][0].toBool(), false);
        QVERIFY(errors.isEmpty());
    }

    // Cancel: the work sees it at its next step and returns; the job ends cancelled.
    void cancelStopsAtTheNextStep()
    {
        TJob job(nullptr, "Задача");
        QSignalSpy finished(&job, &TJob::Finished);
        QSemaphore started;
        int steps = 0;
        job.Start([&](TJobProgress& p) {
            started.release();
            while (p.Step(++steps % 1000, 1000))
                QThread::yieldCurrentThread();
        });
        started.acquire();
        job.Cancel();
        QVERIFY(job.CancelRequested());
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished[0][0].toBool(), false);
        QCOMPARE(finished[0][1].toBool(), true);
    }

    // Stop (a window closing): waited for here, and nothing said after it.
    void stopWaitsAndSaysNothing()
    {
        QSignalSpy* finished = nullptr;
        bool returned = false;
        {
            TJob job(nullptr, "Задача");
            finished = new QSignalSpy(&job, &TJob::Finished);
            QSemaphore started;
            job.Start([&](TJobProgress& p) {
                started.release();
                while (!p.Cancelled())
                    QThread::yieldCurrentThread();
                returned = true;
                throw std::runtime_error("после отмены");
            });
            started.acquire();
            job.Stop();
            QVERIFY(returned);
            QVERIFY(!job.Running());
            QCoreApplication::processEvents();
            QCOMPARE(finished->size(), 0);
        }
        delete finished;
        QCoreApplication::processEvents();
        QVERIFY(errors.isEmpty());
    }
};

QTEST_MAIN(JobTest)

#include "JobTest.moc"
