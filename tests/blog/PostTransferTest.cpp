#include "blog/LoopbackProxy.h"
#include "blog/PostCancel.h"
#include "blog/PostRequest.h"
#include "blog/RecordingSink.h"
#include "blog/SubmitPost.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

using PostProtocol::Code;

namespace {

PostRequest Account()
{
    return PostRequest(QStringLiteral("myblog.blogspot.com joe@example.com s3cret!"));
}

// Posts the account test and waits for its end.
PostProtocol::Outcome Post(const QString& url,
                           std::chrono::milliseconds timeout = std::chrono::seconds(60),
                           RecordingSink* steps = nullptr)
{
    RecordingSink sink;
    SubmitPostOptions options;
    options.timeout = timeout;
    EXPECT_TRUE(SubmitPost(Account(), url, &sink, options));
    EXPECT_TRUE(sink.WaitForOutcome());
    if (steps)
        steps->steps = sink.steps;
    return sink.outcome.value_or(PostProtocol::Outcome{});
}

} // namespace

TEST(PostTransfer, SendsThreeHeadersInOrderAndTheBodyAsIs)
{
    LoopbackProxy proxy;
    RecordingSink steps;
    const PostProtocol::Outcome outcome =
        Post(proxy.Url("/test"), std::chrono::seconds(60), &steps);
    EXPECT_EQ(outcome.result, Code(0x001900C8));
    EXPECT_EQ(outcome.message, "ok");

    ASSERT_EQ(proxy.requests.size(), 1);
    const LoopbackProxy::Request& request = proxy.requests.front();
    EXPECT_EQ(request.path, "/test");
    EXPECT_EQ(request.Header("Content-Type"), "application/encoded-post-data");
    EXPECT_EQ(request.Header("Proto-Version"), "1.0/1.55");
    EXPECT_EQ(request.Credentials(), "myblog.blogspot.com joe@example.com s3cret!");
    EXPECT_GE(request.HeaderIndex("Content-Type"), 0);
    EXPECT_LT(request.HeaderIndex("Content-Type"), request.HeaderIndex("Auth"));
    EXPECT_LT(request.HeaderIndex("Auth"), request.HeaderIndex("Proto-Version"));
    EXPECT_EQ(request.Header("Content-Length"), "0");
    EXPECT_TRUE(request.body.isEmpty());
    // A loopback address is not looked up; the answer may come in one piece or several.
    steps.steps.erase(std::unique(steps.steps.begin(), steps.steps.end()), steps.steps.end());
    EXPECT_EQ(steps.steps,
              QStringList({"Connecting...", "Sending request...", "Beginning to download data...",
                           "Downloading data...", "Ending data download..."}));

    RecordingSink sink;
    PostRequest post = Account();
    post.AppendField(QStringLiteral("Monday \u20ac"));
    post.AppendField(QString());
    ASSERT_TRUE(SubmitPost(post, proxy.Url("/post"), &sink));
    ASSERT_TRUE(sink.WaitForOutcome());
    ASSERT_EQ(proxy.requests.size(), 2);
    EXPECT_EQ(proxy.requests.back().body, QByteArray("Monday \x80\0\0", 10));
}

TEST(PostTransfer, AnswerIsJoinedAndCutAt64KiB)
{
    LoopbackProxy proxy;
    QByteArray sentence;
    for (int i = 0; sentence.size() < 346; ++i)
        sentence += QByteArray::number(i % 10);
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

    RecordingSink steps;
    const PostProtocol::Outcome unknown =
        Post("http://nutrava-test.invalid:8080/post", std::chrono::seconds(60), &steps);
    EXPECT_EQ(unknown.result, Code(0x800C0005));
    EXPECT_TRUE(unknown.message.startsWith("The server or proxy was not found."));
    EXPECT_EQ(steps.steps.value(0), "Finding resource...");

    LoopbackProxy silent;
    silent.HoldAnswers();
    const PostProtocol::Outcome timedOut =
        Post(silent.Url("/post"), std::chrono::milliseconds(200));
    EXPECT_EQ(timedOut.result, Code(0x800C000B));
    EXPECT_EQ(timedOut.message, "The Internet connection has timed out");
}

TEST(PostTransfer, NothingIsReportedAfterCancelOrRelease)
{
    LoopbackProxy proxy;
    proxy.HoldAnswers();
    RecordingSink cancelled;
    RecordingSink released;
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
    EXPECT_EQ(proxy.connections, 0);
    EXPECT_FALSE(sink.cancel);
}

namespace {
QStringList g_logLines;
QLoggingCategory::CategoryFilter g_previousFilter = nullptr;

void EnableBlogCategory(QLoggingCategory* category)
{
    if (g_previousFilter) // not yet known while the filter is being installed
        g_previousFilter(category);
    if (qstrcmp(category->categoryName(), "nutrava.blog") == 0) {
        for (QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg})
            category->setEnabled(type, true);
    }
}
} // namespace

TEST(PostTransfer, NoCredentialReachesTheLog)
{
    g_logLines.clear();
    g_previousFilter = QLoggingCategory::installFilter(&EnableBlogCategory);
    const QtMessageHandler previousHandler = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& line) { g_logLines.append(line); });
    LoopbackProxy proxy;
    proxy.SetAnswer("403 Wrong password s3cret! for joe@example.com");
    Post(proxy.Url("/post"));
    SubmitPost(Account(), "ftp://joe:s3cret!@127.0.0.1/post", nullptr);
    qInstallMessageHandler(previousHandler);
    QLoggingCategory::installFilter(g_previousFilter);

    ASSERT_GE(g_logLines.size(), 3) << "the transfer logs its start and end";
    for (const QString& line : std::as_const(g_logLines)) {
        EXPECT_FALSE(line.contains("s3cret") || line.contains("joe") ||
                     line.contains(Account().Auth()))
            << qPrintable(line);
    }
}
