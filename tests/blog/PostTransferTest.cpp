#include "blog/LoopbackProxy.h"
#include "blog/PostCancel.h"
#include "blog/PostProgressSink.h"
#include "blog/PostProtocol.h"
#include "blog/PostRequest.h"
#include "blog/SubmitPost.h"

#include <QLoggingCategory>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using PostProtocol::Code;

namespace {

constexpr int kWaitMs = 10000;

class RecordingSink final : public PostProgressSink
{
public:
    void SetCancel(std::shared_ptr<PostCancel> cancel) override
    {
        this->cancel = std::move(cancel);
    }
    void OnProgress(int statusCode, const QString& text, float) override
    {
        steps.append({statusCode, text});
    }
    void OnComplete(std::int32_t result, const QString& message) override
    {
        outcome = PostProtocol::Outcome{result, message};
    }
    bool WaitForOutcome()
    {
        return QTest::qWaitFor([this] { return outcome.has_value(); }, kWaitMs);
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (const auto& step : steps)
            texts.append(step.second);
        return texts;
    }

    std::shared_ptr<PostCancel> cancel;
    QList<QPair<int, QString>> steps;
    std::optional<PostProtocol::Outcome> outcome;
};

PostRequest AccountTest()
{
    return PostRequest(PostProtocol::JoinCredentials(QStringLiteral("myblog.blogspot.com"),
                                                     QStringLiteral("joe@example.com"),
                                                     QStringLiteral("s3cret!")));
}

} // namespace

TEST(PostTransfer, AccountTestSendsThreeHeadersInOrderAndEmptyBody)
{
    LoopbackProxy proxy;
    RecordingSink sink;
    ASSERT_TRUE(SubmitPost(AccountTest(), proxy.BaseUrl() + "/test", &sink));
    ASSERT_TRUE(sink.WaitForOutcome());

    ASSERT_EQ(proxy.Requests().size(), 1);
    const LoopbackProxy::Request& request = proxy.Requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/test");
    EXPECT_EQ(request.Header("Content-Type"), "application/encoded-post-data");
    EXPECT_EQ(request.Header("Proto-Version"), "1.0/1.55");
    EXPECT_EQ(request.Credentials(), "myblog.blogspot.com joe@example.com s3cret!");
    const qsizetype type = request.HeaderIndex("Content-Type");
    const qsizetype auth = request.HeaderIndex("Auth");
    const qsizetype version = request.HeaderIndex("Proto-Version");
    EXPECT_GE(type, 0);
    EXPECT_LT(type, auth);
    EXPECT_LT(auth, version);
    EXPECT_EQ(request.Header("Content-Length"), "0");
    EXPECT_TRUE(request.body.isEmpty());

    EXPECT_EQ(sink.outcome->result, Code(0x001900C8));
    EXPECT_EQ(sink.outcome->message, "ok");
    // A loopback address is not looked up; the answer may come in one piece or several.
    QStringList texts = sink.Texts();
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    EXPECT_EQ(texts,
              QStringList({"Connecting...", "Sending request...", "Beginning to download data...",
                           "Downloading data...", "Ending data download..."}));
}

TEST(PostTransfer, BodyArrivesAsSent)
{
    LoopbackProxy proxy;
    RecordingSink sink;
    PostRequest request = AccountTest();
    request.AppendField(QStringLiteral("Monday \u20ac"));
    request.AppendField(QStringLiteral("<table></table>"));
    request.AppendField(QString());
    ASSERT_TRUE(SubmitPost(request, proxy.BaseUrl() + "/post", &sink));
    ASSERT_TRUE(sink.WaitForOutcome());
    ASSERT_EQ(proxy.Requests().size(), 1);
    EXPECT_EQ(proxy.Requests().front().body, QByteArray("Monday \x80\0<table></table>\0\0", 26));
}

TEST(PostTransfer, LongAnswerArrivesJoinedInOrder)
{
    LoopbackProxy proxy;
    QByteArray sentence;
    for (int i = 0; sentence.size() < 346; ++i)
        sentence += QByteArray::number(i % 10);
    proxy.SetAnswer("503 " + sentence);
    RecordingSink sink;
    ASSERT_TRUE(SubmitPost(AccountTest(), proxy.BaseUrl() + "/post", &sink));
    ASSERT_TRUE(sink.WaitForOutcome());
    EXPECT_EQ(sink.outcome->result, Code(0x801901F7));
    EXPECT_EQ(sink.outcome->message, QString::fromLatin1(sentence));
}

TEST(PostTransfer, EmptyAnswerIsWrongServerResponse)
{
    LoopbackProxy proxy;
    proxy.SetAnswer("");
    RecordingSink sink;
    ASSERT_TRUE(SubmitPost(AccountTest(), proxy.BaseUrl() + "/post", &sink));
    ASSERT_TRUE(sink.WaitForOutcome());
    EXPECT_EQ(sink.outcome->result, Code(0x80070057));
    EXPECT_EQ(sink.outcome->message, "Wrong server response");
}

TEST(PostTransfer, AnswerBeyond64KiBIsCut)
{
    LoopbackProxy proxy;
    proxy.SetAnswer("500 " + QByteArray(200 * 1024, 'x'));
    RecordingSink sink;
    ASSERT_TRUE(SubmitPost(AccountTest(), proxy.BaseUrl() + "/post", &sink));
    ASSERT_TRUE(sink.WaitForOutcome());
    EXPECT_EQ(sink.outcome->result, Code(0x801901F4));
    EXPECT_EQ(sink.outcome->message.size(), 64 * 1024 - 4);
}

TEST(PostTransfer, RefusedUnknownAndSilentGiveTheirTexts)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString refusedUrl = QStringLiteral("http://127.0.0.1:%1/post").arg(closed.serverPort());
    closed.close();

    RecordingSink refused;
    ASSERT_TRUE(SubmitPost(AccountTest(), refusedUrl, &refused));
    ASSERT_TRUE(refused.WaitForOutcome());
    EXPECT_EQ(refused.outcome->result, Code(0x800C0004));
    EXPECT_EQ(refused.outcome->message, "The attempt to connect to the Internet has failed");

    RecordingSink unknown;
    ASSERT_TRUE(SubmitPost(AccountTest(), "http://nutrava-test.invalid:8080/post", &unknown));
    ASSERT_TRUE(unknown.WaitForOutcome());
    EXPECT_EQ(unknown.outcome->result, Code(0x800C0005));
    EXPECT_TRUE(unknown.outcome->message.startsWith("The server or proxy was not found."));
    EXPECT_EQ(unknown.Texts().value(0), "Finding resource...");

    LoopbackProxy silent;
    silent.HoldAnswers();
    RecordingSink timedOut;
    SubmitPostOptions options;
    options.idleTimeout = std::chrono::milliseconds(200);
    ASSERT_TRUE(SubmitPost(AccountTest(), silent.BaseUrl() + "/post", &timedOut, options));
    ASSERT_TRUE(timedOut.WaitForOutcome());
    EXPECT_EQ(timedOut.outcome->result, Code(0x800C000B));
    EXPECT_EQ(timedOut.outcome->message, "The Internet connection has timed out");
    EXPECT_EQ(silent.Requests().size(), 1);
}

TEST(PostTransfer, CancelAbortsAndReportsNothing)
{
    LoopbackProxy proxy;
    proxy.HoldAnswers();
    RecordingSink sink;
    ASSERT_TRUE(SubmitPost(AccountTest(), proxy.BaseUrl() + "/post", &sink));
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.Requests().size() == 1; }, kWaitMs));
    ASSERT_TRUE(sink.cancel);
    const qsizetype stepsBefore = sink.steps.size();
    sink.cancel->Cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.ClosedByClient() == 1; }, kWaitMs));
    proxy.AnswerHeld("200 ok");
    QTest::qWait(100);
    EXPECT_FALSE(sink.outcome.has_value());
    EXPECT_EQ(sink.steps.size(), stepsBefore);
}

TEST(PostTransfer, ReleasedCancelDetachesTheSink)
{
    LoopbackProxy proxy;
    proxy.HoldAnswers();
    RecordingSink sink;
    ASSERT_TRUE(SubmitPost(AccountTest(), proxy.BaseUrl() + "/post", &sink));
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.Requests().size() == 1; }, kWaitMs));
    sink.cancel.reset();
    sink.steps.clear();
    EXPECT_EQ(proxy.AnswerHeld("200 ok"), 1);
    // The transfer still runs to its end, but tells nobody.
    QTest::qWait(300);
    EXPECT_FALSE(sink.outcome.has_value());
    EXPECT_TRUE(sink.steps.isEmpty());
}

TEST(PostTransfer, FailedConnectionCheckOrBadAddressStartsNothing)
{
    LoopbackProxy proxy;
    RecordingSink sink;
    SubmitPostOptions offline;
    offline.ensureConnection = [](const QUrl&, PostProgressSink*) { return false; };
    EXPECT_FALSE(SubmitPost(AccountTest(), proxy.BaseUrl() + "/post", &sink, offline));
    EXPECT_FALSE(SubmitPost(AccountTest(), "ftp://127.0.0.1/post", &sink));
    EXPECT_FALSE(SubmitPost(AccountTest(), "not an address", &sink));
    QTest::qWait(100);
    EXPECT_EQ(proxy.Connections(), 0);
    EXPECT_FALSE(sink.cancel);
}

namespace {
QStringList g_logLines;
QtMessageHandler g_previousHandler = nullptr;
QLoggingCategory::CategoryFilter g_previousFilter = nullptr;

void CaptureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_logLines.append(message);
}

void EnableBlogCategory(QLoggingCategory* category)
{
    if (g_previousFilter)
        g_previousFilter(category);
    if (qstrcmp(category->categoryName(), "nutrava.blog") == 0) {
        category->setEnabled(QtDebugMsg, true);
        category->setEnabled(QtInfoMsg, true);
        category->setEnabled(QtWarningMsg, true);
    }
}
} // namespace

TEST(PostTransfer, NoCredentialReachesTheLog)
{
    g_logLines.clear();
    g_previousFilter = QLoggingCategory::installFilter(&EnableBlogCategory);
    g_previousHandler = qInstallMessageHandler(&CaptureMessage);

    LoopbackProxy proxy;
    proxy.SetAnswer("403 Wrong password s3cret! for joe@example.com");
    RecordingSink sink;
    const PostRequest request = AccountTest();
    const bool started = SubmitPost(request, proxy.BaseUrl() + "/post", &sink);
    const bool ended = sink.WaitForOutcome();
    SubmitPost(request, "ftp://joe:s3cret!@127.0.0.1/post", &sink);

    qInstallMessageHandler(g_previousHandler);
    QLoggingCategory::installFilter(g_previousFilter);
    ASSERT_TRUE(started);
    ASSERT_TRUE(ended);
    ASSERT_GE(g_logLines.size(), 3) << "the transfer logs its start and end";
    for (const QString& line : std::as_const(g_logLines)) {
        EXPECT_FALSE(line.contains("s3cret")) << qPrintable(line);
        EXPECT_FALSE(line.contains("joe")) << qPrintable(line);
        EXPECT_FALSE(line.contains(request.Auth())) << qPrintable(line);
    }
}
