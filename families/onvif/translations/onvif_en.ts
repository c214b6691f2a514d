<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>COnvifDlg</name>
    <message>
        <location filename="../COnvifDlg.cpp" line="+30"/>
        <location filename="../OnvifFamily.cpp" line="+17"/>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../OnvifFamily.cpp" line="+1"/>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../OnvifFamily.cpp" line="+1"/>
        <source>HTTP端口</source>
        <translation>HTTP port</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../OnvifFamily.cpp" line="+2"/>
        <source>MAC地址</source>
        <translation>MAC address</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../OnvifFamily.cpp" line="+1"/>
        <source>网关</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../OnvifFamily.cpp" line="+1"/>
        <source>子网掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../OnvifFamily.cpp" line="+2"/>
        <source>厂商/型号</source>
        <translation>Maker/model</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../OnvifFamily.cpp" line="+2"/>
        <source>固件版本</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>需要密码</source>
        <translation>Password needed</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>参数配置</source>
        <translation>Setup</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+241"/>
        <source>设备总数：</source>
        <translation>Device count: </translation>
    </message>
    <message>
        <location line="-240"/>
        <source>请选择需要配置的设备</source>
        <translation>Select the device to configure</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>CPasswordsDlg</name>
    <message>
        <location filename="../OnvifFamily.cpp" line="+23"/>
        <location filename="../OnvifRegistration.cpp" line="+73"/>
        <source>ONVIF用户名：</source>
        <translation>ONVIF user name:</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../OnvifRegistration.cpp" line="+2"/>
        <source>ONVIF密码：</source>
        <translation>ONVIF password:</translation>
    </message>
</context>
<context>
    <name>CSetOnvifDlg</name>
    <message>
        <location filename="../CSetOnvifDlg.cpp" line="+61"/>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>前缀长度</source>
        <translation>Prefix length</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>网关</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>主机名</source>
        <translation>Host name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HTTP端口</source>
        <translation>HTTP port</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>用户名</source>
        <translation>User name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>ONVIF设备</source>
        <translation>ONVIF devices</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>重启设备</source>
        <translation>Restart</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>恢复出厂设置</source>
        <translation>Factory reset</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+58"/>
        <location line="+90"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-78"/>
        <source>请输入有效的IP地址</source>
        <translation>Enter a valid IP address</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>请输入有效的前缀长度（1-32）</source>
        <translation>Enter a valid prefix length (1-32)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>请先输入正确的用户名和密码</source>
        <translation>Enter the right user name and password first</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>请输入有效的网关</source>
        <translation>Enter a valid gateway</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>请输入有效的DNS</source>
        <translation>Enter a valid DNS</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>主机名无效</source>
        <translation>Invalid host name</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>请输入有效的端口号（1-65535）</source>
        <translation>Enter a valid port (1-65535)</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>确定要重启设备吗？</source>
        <translation>Restart the device?</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>确定要恢复出厂设置吗？（网络设置保留）</source>
        <translation>Reset the device to factory settings? (The network settings are kept.)</translation>
    </message>
</context>
<context>
    <name>OnvifRegistration</name>
    <message>
        <location filename="../OnvifRegistration.cpp" line="-30"/>
        <source>需要密码</source>
        <translation>Password needed</translation>
    </message>
</context>
<context>
    <name>OnvifSession</name>
    <message>
        <location filename="../OnvifSession.cpp" line="+16"/>
        <source>无法打开ONVIF设备搜索的网络端口</source>
        <translation>Cannot open the network ports of the ONVIF device search</translation>
    </message>
</context>
<context>
    <name>PageTable</name>
    <message>
        <location filename="../OnvifFamily.cpp" line="+10"/>
        <location filename="../OnvifRegistration.cpp" line="+23"/>
        <source>ONVIF设备</source>
        <translation>ONVIF devices</translation>
    </message>
</context>
</TS>
