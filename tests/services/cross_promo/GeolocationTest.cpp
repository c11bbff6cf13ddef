/*
 * Checks that the geolocation manager asks the server for the country once and shares the outcome,
 * good or bad, with later callers. Await starts a request through the manager and steps the test
 * world until the task completes, while the server's scripted answer decides the outcome. The
 * stored outcome belongs to a manager, so a test that needs a fresh lookup makes another one. The
 * list of European country codes is checked separately, without a server.
 */
#include "services/cross_promo/GeolocationManager.h"
#include "services/cross_promo/IpApiService.h"

#include "services/cross_promo/CrossPromoTestSupport.h"

#include <memory>

using Dravenstat::Utils::Geolocation::GeolocationManager;
using Dravenstat::Utils::Geolocation::IGeoData;

namespace
{
class GeolocationTest : public crosspromotest::CrossPromoFixture
{
  protected:
    // A null result stands for a failed lookup and also for a wait that ran out; the expectation
    // inside tells the two apart.
    std::shared_ptr<const IGeoData> Await(GeolocationManager& manager)
    {
        auto task = manager.GetIpGeoData()->RequestGeoDataAsync();
        EXPECT_TRUE(crosspromotest::StepUntil(world, [&] { return task.IsCompleted(); }));
        return task.IsCompleted() ? task.Result() : nullptr;
    }
    size_t GeoRequests() const
    {
        size_t count = 0;
        for (const auto& request : server.Requests())
            count += request.path == "/json/";
        return count;
    }
};

TEST_F(GeolocationTest, OneRequestServesEveryCaller)
{
    ServeCountry("US");
    GeolocationManager manager(Client());
    // The placeholders depend on the state: before any request the country is "n/a" and the code
    // is empty, and once a request is running the code reads "n/a" too.
    EXPECT_EQ(manager.Country(), "n/a");
    EXPECT_EQ(manager.CountryCode(), "");
    auto first = manager.GetIpGeoData()->RequestGeoDataAsync();
    auto second = manager.GetIpGeoData()->RequestGeoDataAsync();
    EXPECT_EQ(manager.CountryCode(), "n/a") << "while the answer is on its way";
    ASSERT_TRUE(
        crosspromotest::StepUntil(world, [&] { return first.IsCompleted() && second.IsCompleted(); }));
    ASSERT_TRUE(first.Result());
    EXPECT_EQ(first.Result()->CountryCode(), "US");
    // Compares pointers, not contents: both callers hold the same answer object.
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(Await(manager)->Country(), "Somewhere") << "a later caller gets the stored answer at once";
    EXPECT_EQ(manager.CountryCode(), "US");
    EXPECT_EQ(GeoRequests(), 1u);
}

TEST_F(GeolocationTest, AFailedLookupIsFinalAndLogged)
{
    server.Script("/json/", {500, "down"});
    GeolocationManager manager(Client());
    EXPECT_EQ(Await(manager), nullptr);
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Info, "Geolocation request failed: Internal Server Error"));
    // The server would now succeed, so a second null proves that the failure was stored. The extra
    // steps give a stray repeat request time to show up before the count.
    ServeCountry("DE");
    EXPECT_EQ(Await(manager), nullptr);
    world.Step(3);
    EXPECT_EQ(GeoRequests(), 1u) << "the request is never repeated";
}

// JSON without a country code is still an answer, with the code left as an empty optional. A body
// that is not JSON counts as a failed request despite status 200.
TEST_F(GeolocationTest, AnswersWithoutACodeOrNotJson)
{
    server.Script("/json/", {200, R"({"country": "Nowhere"})"});
    GeolocationManager manager(Client());
    const auto answer = Await(manager);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Country(), "Nowhere");
    EXPECT_FALSE(answer->CountryCode().has_value());

    server.Script("/json/", {200, "<html>busy</html>"});
    // A second manager is needed because the first one already holds its final answer.
    GeolocationManager other(Client());
    EXPECT_EQ(Await(other), nullptr);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Info, "Geolocation request failed:"));
}

// The comparison is case-sensitive, so "gb" is rejected although "GB" is on the list.
TEST(IpApiServiceTest, EuropeanCodesAreExactListMembers)
{
    EXPECT_TRUE(Services::IpApiService::IsEuropeanUser("GB"));
    EXPECT_TRUE(Services::IpApiService::IsEuropeanUser("DE"));
    EXPECT_FALSE(Services::IpApiService::IsEuropeanUser("gb"));
    EXPECT_FALSE(Services::IpApiService::IsEuropeanUser("US"));
    EXPECT_FALSE(Services::IpApiService::IsEuropeanUser(""));
    EXPECT_EQ(Services::IpApiService::EUROPEAN_CONTRIES.size(), 28u);
}
} // namespace
