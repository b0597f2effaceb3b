/*
 * Joins the model to content downloading through two small adapters. Neither keeps state: the
 * AssetDownloading instance and the download database are looked up on each call.
 */
#include "downloading/DownloadingModule.h"

#include "downloading/AssetDownloading.h"
#include "model/ModelServices.h"
#include "model/QVModel.h"
#include "model/sqlite/DownloadStatusUpdater.h"

namespace qv {

namespace {

class DownloadServices : public IDownloadServices {
public:
    std::shared_ptr<AssetDownloading> makeAssetDownloading(
        std::function<std::shared_ptr<StudentSubscriptionData>()> accounts) override
    {
        // Nothing new is made: the accounts source is set on the shared instance, so it applies to
        // everyone using that instance.
        auto assets = AssetDownloading::getInstance();
        assets->setAccounts(std::move(accounts));
        return assets;
    }
    std::optional<std::pair<bool, int>> studentBookmark(int studentId) override
    {
        // A student without a bookmark gives nullopt; otherwise the quiz flag comes first and the
        // lesson number second.
        auto mark = AssetDownloading::getInstance()->getStudentBookmark(studentId);
        if (!mark)
            return std::nullopt;
        return std::make_pair(mark->isQuiz, static_cast<int>(mark->number));
    }
};

class CurrentDownloadsDatabase : public IDownloadStatusDatabase {
public:
    std::shared_ptr<DownloadsDatabase> downloadsDatabase() override { return QVModel::getDLDB(); }
};

} // namespace

void DownloadingModule::registerWith(ModelServices& services)
{
    services.downloads.fill(std::make_shared<DownloadServices>());
    DownloadStatusUpdater::databaseSeam().fill(std::make_shared<CurrentDownloadsDatabase>());
}

} // namespace qv
