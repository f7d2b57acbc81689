#include "blog/LoopbackProxy.h"
#include "blog/PostCancel.h"
#include "blog/PostProgressSink.h"
#include "blog/PostProtocol.h"
#include "blog/PostRequest.h"
#include "blog/RecordingSink.h"
#include "posting/SubmitPost.h"

#include <QLoggingCategory>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using PostProtocol::Code;

namespace {

PostRequest Account()
{
    return PostRequest(QStringLiteral("myblog.blogspot.com joe@example.com s3cret!"));
}

// Posts the request (the account test unless given) and waits for its end.
PostProtocol::Outcome Post(const QString& url, QStringList* steps = nullptr,
                           const PostRequest& request = Account(),
                           std::chrono::milliseconds timeout = std::chrono::seconds(60))
{
    RecordingSink sink;
    SubmitPostOptions options;
    options.timeout = timeout;
    EXPECT_TRUE(SubmitPost(request, url, &sink, options));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sink.outcome.has_value(); }, 10000));
    if (steps)
        *steps = sink.steps;
    return sink.outcome.value_or(PostProtocol::Outcome{});
}

} // namespace

TEST(PostTransfer, SendsThreeHeadersInOrderAndTheBodyAsIs)
{
    LoopbackProxy proxy;
    QStringList steps;
    const PostProtocol::Outcome outcome = Post(proxy.Url("/test"), &steps);
    EXPECT_EQ(outcome.result, Code(0x001900C8));
    EXPECT_EQ(outcome.message, "ok");

    ASSERT_EQ(proxy.requests.size(), 1);
    const LoopbackProxy::Request& request = proxy.requests.front();
    EXPECT_TRUE(request.head.startsWith("POST /test ")) << request.head.constData();
    EXPECT_EQ(request.Header("Content-Type"), "application/encoded-post-data");
    EXPECT_EQ(request.Header("Proto-Version"), "1.0/1.55");
    EXPECT_EQ(request.Header("Auth"), Account().Auth().toLatin1());
    EXPECT_LT(request.HeaderIndex("Content-Type"), request.HeaderIndex("Auth"));
    EXPECT_LT(request.HeaderIndex("Auth"), request.HeaderIndex("Proto-Version"));
    EXPECT_EQ(request.Header("Content-Length"), "0");
    // A loopback address is not looked up; the answer may come in one piece or several.
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    EXPECT_EQ(steps,
              QStringList({"Connecting...", "Sending request...", "Beginning to download data...",
                           "Downloading data...", "Ending data download..."}));

    PostRequest post = Account();
    post.AppendField(QStringLiteral("Monday \u20ac"));
    post.AppendField(QString());
    Post(proxy.Url("/post"), nullptr, post);
    ASSERT_EQ(proxy.requests.size(), 2);
    EXPECT_EQ(proxy.requests.back().body, QByteArray("Monday \x80\0\0", 10));
}

TEST(PostTransfer, AnswerIsJoinedAndCutAt64KiB)
{
    LoopbackProxy proxy;
    const QByteArray sentence = QByteArray("0123456789").repeated(35);
    proxy.SetAnswer("503 " + sentence);
    const PostProtocol::Outcome joined = Post(proxy.Url("/post"));
    EXPECT_EQ(joined.result, Code(0x801901F7));
    EXPECT_EQ(joined.message, QString::fromLatin1(sentence));

    proxy.SetAnswer("500 " + QByteArray(200 * 1024, 'x'));
    const PostProtocol::Outcome cut = Post(proxy.Url("/post"));
    EXPECT_EQ(cut.result, Code(0x801901F4));
    EXPECT_EQ(cut.message.size(), 64 * 1024 - 4);
}

TEST(PostTransfer, RefusedUnknownAndSilentGiveTheirTexts)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString refusedUrl = QStringLiteral("http://127.0.0.1:%1/post").arg(closed.serverPort());
    closed.close();
    EXPECT_EQ(Post(refusedUrl).message, "The attempt to connect to the Internet has failed");

    QStringList steps;
    const PostProtocol::Outcome unknown = Post("http://nutrava-test.invalid:8080/post", &steps);
    EXPECT_EQ(unknown.result, Code(0x800C0005));
    EXPECT_TRUE(unknown.message.startsWith("The server or proxy was not found."));
    EXPECT_EQ(steps.value(0), "Finding resource...");

    LoopbackProxy silent;
    silent.HoldAnswers();
    const PostProtocol::Outcome timedOut =
        Post(silent.Url("/post"), nullptr, Account(), std::chrono::milliseconds(200));
    EXPECT_EQ(timedOut.result, Code(0x800C000B));
    EXPECT_EQ(timedOut.message, "The Internet connection has timed out");
}

TEST(PostTransfer, NothingIsReportedAfterCancelOrRelease)
{
    LoopbackProxy proxy;
    proxy.HoldAnswers();
    RecordingSink cancelled, released;
    ASSERT_TRUE(SubmitPost(Account(), proxy.Url("/post"), &cancelled));
    ASSERT_TRUE(SubmitPost(Account(), proxy.Url("/post"), &released));
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.requests.size() == 2; }, 10000));
    cancelled.steps.clear();
    released.steps.clear();

    cancelled.cancel->Cancel();
    released.cancel.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.closedUnanswered == 1; }, 10000));
    // The released transfer still runs to its end, but tells nobody.
    EXPECT_EQ(proxy.AnswerHeld("200 ok"), 1);
    QTest::qWait(200);
    EXPECT_FALSE(cancelled.outcome || released.outcome);
    EXPECT_TRUE(cancelled.steps.isEmpty() && released.steps.isEmpty());
}

TEST(PostTransfer, FailedConnectionCheckOrBadAddressStartsNothing)
{
    LoopbackProxy proxy;
    RecordingSink sink;
    SubmitPostOptions offline;
    offline.ensureConnection = [](const QUrl&, PostProgressSink*) { return false; };
    EXPECT_FALSE(SubmitPost(Account(), proxy.Url("/post"), &sink, offline));
    EXPECT_FALSE(SubmitPost(Account(), "ftp://127.0.0.1/post", &sink));
    EXPECT_FALSE(SubmitPost(Account(), "not an address", &sink));
    QTest::qWait(100);
    EXPECT_TRUE(proxy.requests.isEmpty());
    EXPECT_FALSE(sink.cancel);
}

TEST(PostTransfer, NoCredentialReachesTheLog)
{
    static QStringList lines;
    lines.clear();
    // A filter rather than rules: QT_LOGGING_RULES, which the test run sets, outranks rules.
    static QLoggingCategory::CategoryFilter defaultFilter = nullptr;
    defaultFilter = QLoggingCategory::installFilter([](QLoggingCategory* category) {
        if (defaultFilter) // unset while the filter is first applied
            defaultFilter(category);
        if (qstrcmp(category->categoryName(), "nutrava.blog") == 0)
            category->setEnabled(QtDebugMsg, true);
    });
    const QtMessageHandler previousHandler = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& line) { lines.append(line); });
    LoopbackProxy proxy;
    proxy.SetAnswer("403 Wrong password s3cret! for joe@example.com");
    Post(proxy.Url("/post"));
    SubmitPost(Account(), "ftp://joe:s3cret!@127.0.0.1/post", nullptr);
    qInstallMessageHandler(previousHandler);
    QLoggingCategory::installFilter(defaultFilter);

    ASSERT_GE(lines.size(), 3) << "the transfer logs its start and end";
    for (const QString& line : std::as_const(lines)) {
        EXPECT_FALSE(line.contains("s3cret") || line.contains("joe") ||
                     line.contains(Account().Auth()))
            << qPrintable(line);
    }
}
