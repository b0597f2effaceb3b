// The application object registers the modules.
void AppMobile::registerServices() { AModule::registerWith(); }
