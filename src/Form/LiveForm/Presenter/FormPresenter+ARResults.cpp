// The presenter's answers to an AR field's library list and viewer (a picked
// or removed model goes through the field editor): sets are loaded once and
// kept; files come from the engine.
#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"

#include "Dispatch/DispatchQueue.h"

namespace plexora {

void FormPresenter::fetchARSets(const ARViewModel& viewModel, Interactor::ARSetsCompletion completion) {
    if (!viewModel.arLibrary.empty()) {
        if (completion) completion(viewModel.arLibrary);
        return;
    }
    if (!m_interactor) return;
    const auto path = FieldAccessPath::field(viewModel.linkName());
    std::weak_ptr<FormPresenter> weak = weakSelf();
    m_interactor->fetchARSets(
        path, [weak, path, completion = std::move(completion)](
                  RIRavaRodidirov::Result<std::vector<RIRavaRodidirov::ARSet>> result) mutable {
            // The core answers on its own thread; the table and the sheet
            // that asked live on the main one.
            Dispatch::DispatchQueue::main().async(
                [weak, path, completion = std::move(completion), result = std::move(result)]() mutable {
                    auto self = weak.lock();
                    if (self && result) {
                        const auto position = self->m_dataSource->updateARSets(path, *result);
                        if (auto screen = self->m_view.lock(); screen && position)
                            screen->reload({*position}, true);
                    }
                    if (completion) completion(std::move(result));
                });
        });
}

void FormPresenter::downloadARMarkers(const ARViewModel& viewModel,
                                      Interactor::ARMarkersCompletion completion) {
    if (m_interactor)
        m_interactor->downloadARMarkers(FieldAccessPath::field(viewModel.linkName()), std::move(completion));
}

void FormPresenter::downloadARAsset(const RIRavaRodidirov::ARModel& model, const ARViewModel& viewModel,
                                    Interactor::ARDataCompletion completion) {
    if (m_interactor)
        m_interactor->downloadARModelAsset(model, FieldAccessPath::field(viewModel.linkName()),
                                           std::move(completion));
}

void FormPresenter::downloadAnnotation(const RIRavaRodidirov::ARModel&, const ARViewModel& viewModel,
                                       TagsCompletion completion) {
    if (completion) completion(viewModel.annotation);
}

void FormPresenter::downloadThumbnail(const RIRavaRodidirov::ARModel& model, const ARViewModel& viewModel,
                                      Interactor::ARDataCompletion completion) {
    if (m_interactor)
        m_interactor->downloadARModelThumbnail(model, FieldAccessPath::field(viewModel.linkName()),
                                               std::move(completion));
}

namespace {

// The core answers on its own thread; a row editor's table and sheets live on the main one.
template <typename T>
SubFormDelegate::ARCompletion<T> answeredOnMainQueue(SubFormDelegate::ARCompletion<T> completion) {
    return [completion = std::move(completion)](Base::Expected<T, Base::Error> result) mutable {
        Dispatch::DispatchQueue::main().async(
            [completion = std::move(completion), result = std::move(result)]() mutable {
                if (completion) completion(std::move(result));
            });
    };
}

}  // namespace

void FormPresenter::fetchARSets(const FieldAccessPath& path,
                                ARCompletion<std::vector<RIRavaRodidirov::ARSet>> completion) {
    if (m_interactor) m_interactor->fetchARSets(path, answeredOnMainQueue(std::move(completion)));
}

void FormPresenter::downloadARMarkers(const FieldAccessPath& path,
                                      ARCompletion<std::map<std::string, Foundation::Data>> completion) {
    if (m_interactor) m_interactor->downloadARMarkers(path, answeredOnMainQueue(std::move(completion)));
}

void FormPresenter::downloadARAsset(const RIRavaRodidirov::ARModel& model, const FieldAccessPath& path,
                                    ARCompletion<Foundation::Data> completion) {
    if (m_interactor)
        m_interactor->downloadARModelAsset(model, path, answeredOnMainQueue(std::move(completion)));
}

void FormPresenter::downloadThumbnail(const RIRavaRodidirov::ARModel& model, const FieldAccessPath& path,
                                      ARCompletion<Foundation::Data> completion) {
    if (m_interactor)
        m_interactor->downloadARModelThumbnail(model, path, answeredOnMainQueue(std::move(completion)));
}

void FormPresenter::showARLimitationBanner() {
    if (auto screen = m_view.lock()) screen->showARLimitationBanner();
}

}  // namespace plexora
